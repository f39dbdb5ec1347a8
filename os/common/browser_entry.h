// The layer implementations' way into a BrowserControl: the page's events and script
// calls, which feature code never fires itself. Internal to the windowing layer.
#pragma once

#include <string>
#include <vector>

#include "os/browser.h"

namespace os::detail {

class BrowserEntry {
 public:
  static bool BeforeNavigate2(BrowserControl& c, const std::string& url) { return c.FireBeforeNavigate2(url); }
  static bool PageMouse(BrowserControl& c, const PageMouseEvent& event) { return c.FirePageMouse(event); }
  static void NavigateComplete2(BrowserControl& c, const BrowserDocument& d) { c.FireNavigateComplete2(d); }
  static void DocumentComplete(BrowserControl& c, const BrowserDocument& d) { c.FireDocumentComplete(d); }
  static void PageProcessGone(BrowserControl& c) { c.FirePageProcessGone(); }
  static bool PageFullScreen(BrowserControl& c, bool on) { return c.FirePageFullScreen(on); }
  static bool AskContextMenu(BrowserControl& c) { return c.AskContextMenu(); }
  static void ExternalCall(BrowserControl& c, const BrowserDocument& from, const std::string& method,
                           const std::vector<ScriptValue>& args) {
    c.DeliverExternalCall(from, method, args);
  }
  static BrowserImpl* Impl(const BrowserControl& c) { return c.m_impl.get(); }
};

}  // namespace os::detail
