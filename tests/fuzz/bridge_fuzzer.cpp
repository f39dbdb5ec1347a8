// Fuzz target: a window.external call as it arrives from the web process (the message's
// serialised GVariant, which another process controls), read by the layer, typed as
// script values for dispatch, and run through JsCallClient's command dispatch against
// a game window that only records.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "browser/game_dialog_callback.h"
#include "browser/script_variant.h"
#include "os/gtk/bridge_message.h"

namespace {

class RecordingGame : public IGameWindowCommands {
 public:
  void OnOK() override { ++calls; }
  bool RunNewInstance() override {
    ++calls;
    return true;
  }
  void SetButtonLink(int, const std::string& link) override { text = link; }
  std::string GetConfiguredTitle() const override { return "标题"; }
  void SetTitleLine(const std::string& title) override { text = title; }
  void LayoutControls() override { ++calls; }
  void RedrawBrowser() override { ++calls; }
  void SetHideChatButton(bool) override { ++calls; }
  bool CallChatWindowScript(DISPID, const DispParams&) override { return true; }
  bool IsNormalValid() const override { return true; }

  int calls = 0;
  std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GBytes* bytes = g_bytes_new(data, size);
  GVariant* message = g_variant_ref_sink(
      g_variant_new_from_bytes(G_VARIANT_TYPE(os::gtk::kExternalCallType), bytes, FALSE));
  g_bytes_unref(bytes);
  os::gtk::ExternalCall call;
  if (os::gtk::ReadExternalCall(message, call)) {
    const DispParams params = ToDispParams(call.args);
    RecordingGame game;
    ExecuteJsCallClient(game, params);
    if (params.cArgs() > 0) JsCallClientCommandNumber(params.ScriptArg(0));
  }
  g_variant_unref(message);
  return 0;
}
