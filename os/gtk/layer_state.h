// GTK layer: everything the layer keeps for a run, in one object that os::InitToolkit
// makes and os::EndToolkit ends, in the order written in its destructor. Internal to
// the layer.
#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <vector>

#include "client_view.h"
#include "os/browser.h"
#include "os/rendering.h"

namespace os::gtk {

class GtkBackend;

struct WindowsState {
  std::vector<GtkBackend*> topLevels;  // stacking order, bottom first
  std::vector<GtkDialog*> openBoxes;   // open message boxes, outermost first
  // The player's action in scope (UserActionScope): a time, or now.
  guint32 actionTime = 0;
  bool actionNow = false;
};

struct PreparedView {
  BrowserOptions options;
  ClientView view;
};

struct WebViewsState {
  ViewRendering rendering;                  // as os::UseViewRendering gave it
  std::optional<PreparedView> prepared;     // os::PrepareBrowser's, until a browser takes it
  WebKitWebView* liveBridgeView = nullptr;  // not owned: watched, cleared when it goes
  // Each holds one reference, made on first use and kept to the process's exit.
  WebKitWebContext* bridgeContext = nullptr;
  WebKitWebContext* plainContext = nullptr;
  WebKitWebsiteDataManager* dataManager = nullptr;
};

struct DesktopServicesState {
  std::function<void()> terminateHandler;
  std::vector<guint> terminateSources;  // the GLib signal sources, once installed
  // Parsed introspection data, made on first use.
  GDBusNodeInfo* toggleNode = nullptr;
  GDBusNodeInfo* trayItemNode = nullptr;
};

class LayerState {
 public:
  LayerState() = default;
  ~LayerState();
  LayerState(const LayerState&) = delete;
  LayerState& operator=(const LayerState&) = delete;

  WindowsState windows;
  WebViewsState webViews;
  DesktopServicesState services;
};

// The running layer's state. Only between os::InitToolkit and os::EndToolkit: the
// process is stopped with a message otherwise.
LayerState& Layer();
// Whether a state is running; asked only by what may outlive the end (a window).
bool LayerRunning();

// Made by os::InitToolkit (kept when one runs), ended by os::EndToolkit.
void StartLayer();
void EndLayer();

}  // namespace os::gtk
