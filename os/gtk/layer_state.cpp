// GTK layer: the run's state and its end.
#include "layer_state.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace os::gtk {
namespace {
// Never destroyed at the process's exit: a program that does not end the layer leaves
// its state as it is, rather than have it go among GTK's and WebKit's own exit work.
LayerState* g_state = nullptr;
}  // namespace

// The end, while GTK and WebKit still run:
// 1. The signal sources, so that no request to end is handled while the run ends (GLib
//    gives each signal its default back); the handler goes with them.
// 2. The introspection data (a registration still alive holds its interface itself).
// 3. The watch on the live bridge view, so that a browser still alive can free its view
//    later without writing here.
// 4. The prepared view. The contexts and their data manager stay for the process's
//    exit (below). What is still alive keeps what it uses (a view holds its context, a
//    context the manager, and the bridge context its own address part), so a browser
//    still alive keeps working until it is destroyed.
// 5. The windows' records last: a window still alive is let go; its destruction later
//    destroys its widget and touches no state.
LayerState::~LayerState() {
  for (guint source : services.terminateSources) g_source_remove(source);
  services.terminateSources.clear();
  services.terminateHandler = nullptr;
  for (GDBusNodeInfo* node : {services.toggleNode, services.trayItemNode})
    if (node) g_dbus_node_info_unref(node);

  ForgetLiveBridgeView(webViews);
  if (webViews.prepared) ReleaseClientView(webViews.prepared->view);
  // The contexts and their data manager are not released: letting them go can end
  // WebKit's network process while it still sends what a leaving page handed it (a
  // beacon the page reported cancelled). They go with the process.
  // The windows' records go last with the members themselves (declared first).
}

LayerState& Layer() {
  if (!g_state) {
    std::fprintf(stderr, "the GTK layer was used outside os::InitToolkit ... os::EndToolkit\n");
    std::abort();
  }
  return *g_state;
}

bool LayerRunning() { return g_state != nullptr; }

void StartLayer() {
  if (!g_state) g_state = new LayerState;
}

void EndLayer() {
  // Gone before its teardown runs: what the teardown sets off cannot reach a half-ended state.
  delete std::exchange(g_state, nullptr);
}

}  // namespace os::gtk
