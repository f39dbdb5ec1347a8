#include "render_choice.h"

namespace os {

bool ShouldDisableDmabufRenderer(const RenderFacts& facts) {
  if (facts.userChose) return false;
  return !facts.hasRenderNode || facts.nvidiaProprietary;
}

}  // namespace os
