// GTK layer: reading the web process extension's window.external call message.
#include "bridge_message.h"

namespace os::gtk {

// Checks the message's type, then copies its frame details and script arguments into the call,
// replacing what it held.
bool ReadExternalCall(GVariant* params, ExternalCall& call) {
  if (params == nullptr || !g_variant_is_of_type(params, G_VARIANT_TYPE(kExternalCallType))) return false;
  guint64 frameId = 0;
  gboolean main = FALSE;
  const char* uri = nullptr;
  const char* method = nullptr;
  GVariantIter* iter = nullptr;
  // The "&s" strings still belong to params, so they are copied below; the iterator is a new
  // object and must be freed here.
  g_variant_get(params, "(tb&s&sa(ybds))", &frameId, &main, &uri, &method, &iter);
  call.frameId = frameId;
  call.mainFrame = main != FALSE;
  call.url = uri ? uri : "";
  call.method = method ? method : "";
  call.args.clear();
  guchar type = 0;
  gboolean flag = FALSE;
  double number = 0;
  const char* text = nullptr;
  while (g_variant_iter_loop(iter, "(ybd&s)", &type, &flag, &number, &text)) {
    ScriptValue v;
    // Checked before the cast, so a byte above Object becomes Undefined and not an invalid enum
    // value.
    v.type = type <= static_cast<guchar>(ScriptValue::Type::Object) ? static_cast<ScriptValue::Type>(type)
                                                                      : ScriptValue::Type::Undefined;
    v.boolean = flag != FALSE;
    v.number = number;
    v.text = text ? text : "";
    call.args.push_back(std::move(v));
  }
  g_variant_iter_free(iter);
  return true;
}

}  // namespace os::gtk
