// The start-up choice of WebKit's DMA-BUF renderer, from what the program can see of
// the machine. Plain C++; the GTK layer gathers the facts and applies the choice.
#pragma once

namespace os {

struct RenderFacts {
  bool userChose = false;       // WEBKIT_DISABLE_DMABUF_RENDERER is set: the user's choice wins
  bool hasRenderNode = false;   // a GPU render node (/dev/dri/renderD*) is there
  bool nvidiaProprietary = false;  // the NVIDIA proprietary driver is loaded
};

// True when the DMA-BUF renderer is to be turned off: without a GPU, WebKit would
// composite through software GL at a high cost; with the NVIDIA proprietary driver
// it is known to give blank views. Never when the user chose.
bool ShouldDisableDmabufRenderer(const RenderFacts& facts);

}  // namespace os
