// GTK layer: gathers the machine's rendering facts and applies the start-up choice.
#include "render_policy.h"

#include <glib.h>

#include <cstdio>
#include <filesystem>

#include "../common/render_choice.h"

namespace os::gtk {
namespace {

constexpr const char* kVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";

bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace

void ChooseRendering() {
  RenderFacts facts;
  facts.userChose = g_getenv(kVariable) != nullptr;
  facts.hasRenderNode = HasRenderNode();
  std::error_code error;
  facts.nvidiaProprietary = std::filesystem::exists("/sys/module/nvidia", error);
  if (!ShouldDisableDmabufRenderer(facts)) return;
  // Set before GTK starts any thread or WebKit any process, which read it.
  g_setenv(kVariable, "1", FALSE);
  std::fprintf(stderr, "rendering: %s; WebKit's DMA-BUF renderer turned off (set %s to choose)\n",
               facts.nvidiaProprietary ? "NVIDIA proprietary driver" : "no GPU render node", kVariable);
}

}  // namespace os::gtk
