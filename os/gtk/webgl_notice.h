// GTK layer: the client's own notice in a page that needs WebGL where the views offer
// none, in place of the black or empty page such a game would leave. Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

#include "../common/render_choice.h"

namespace os::gtk {

// Gives the views of `content` the notice for `why` (nothing when WebGL is offered).
void AddWebglNotice(WebKitUserContentManager* content, WebglOff why);

}  // namespace os::gtk
