// GTK layer: a notice in a page that needs WebGL where the views offer none, in place
// of the black or empty page such a game would leave. Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace os::gtk {

// Gives the views of `content` the notice of `lines`, one paragraph each (nothing when
// there are none).
void AddWebglNotice(WebKitUserContentManager* content, const std::vector<std::string>& lines);

}  // namespace os::gtk
