// GTK layer: the window.external call message that the web process extension sends,
// read into the layer's values. Uses GLib only; the message comes from another process
// and is checked for its type before anything is read.
#pragma once

#include <glib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "os/browser.h"

namespace os::gtk {

// Name and GVariant type of the message: frame id, main frame, frame address, method,
// arguments as (type, boolean, number, text).
inline constexpr const char* kExternalCallMessage = "lc-external-call";
inline constexpr const char* kExternalCallType = "(tbssa(ybds))";

struct ExternalCall {
  std::uint64_t frameId = 0;
  bool mainFrame = false;
  std::string url;
  std::string method;
  std::vector<ScriptValue> args;
};

// False (and nothing read) when the parameters are not of kExternalCallType. An
// argument type the layer does not know reads as undefined.
bool ReadExternalCall(GVariant* params, ExternalCall& call);

}  // namespace os::gtk
