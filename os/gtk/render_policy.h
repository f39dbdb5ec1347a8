// GTK layer: the rendering choice made once at start-up, before any web process starts.
#pragma once

namespace os::gtk {

// Turns WebKit's DMA-BUF renderer off (WEBKIT_DISABLE_DMABUF_RENDERER=1) where it would
// cost or fail on this machine; a value the user set is left alone. Writes the choice
// to standard error when it changes anything.
void ChooseRendering();

}  // namespace os::gtk
