// The native side of a BrowserControl, one per implementation (WebKitGTK, offscreen).
// Internal to the windowing layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/browser.h"
#include "window_backend.h"

namespace os::detail {

class BrowserImpl {
 public:
  virtual ~BrowserImpl() = default;
  // Makes the host's native child window on the parent's; none on failure.
  virtual std::unique_ptr<WindowBackend> CreateHost(WindowBackend& parent, const Rect& rect, bool visible) = 0;
  virtual void Navigate(const std::string& url) = 0;
  virtual void Refresh() = 0;
  virtual void LeavePageFullScreen() = 0;
  // The page is laid out at `layout`; unless `shown`, nothing of it is drawn and it
  // takes no input.
  virtual void SetPageArea(Size layout, bool shown) = 0;
  virtual void SetSilent(bool silent) = 0;
  // The UI handler was installed or replaced: apply its host flags to the pages.
  virtual void ApplyHostFlags(unsigned flags) = 0;
  // Takes the view out of the host to let its page leave; the host shows no page after.
  virtual std::unique_ptr<LeavingPage> LetPageLeave() = 0;
  virtual void CallFunction(const BrowserDocument& document, const std::string& name,
                            const std::vector<std::string>& args, BrowserControl::ScriptCallDone done) = 0;
};

std::unique_ptr<BrowserImpl> CreateBrowserImpl(BrowserControl& control);

}  // namespace os::detail
