/*
 * Wraps the browser control with the client's own rules. Prepare and Create both pass their
 * options through ClientOptions, so a prepared view gets the same settings. On closing, OnDestroy
 * hands the page to the LeavingPages given earlier, if there was one.
 */
#include "browser/web_browser.h"

#include <climits>

#include "browser/leaving_pages.h"

namespace {
// A long can be wider than an int, so out-of-range sizes saturate: 3000000000 becomes 2147483647
// instead of wrapping.
int ToPixels(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
}  // namespace

// Destroyed here, while the page can still be handed over.
CWebBrowser::~CWebBrowser() { Destroy(); }

os::BrowserOptions CWebBrowser::ClientOptions(os::BrowserOptions options) {
  options.autoplay = true;
  options.refuseMediaDevices = true;
  return options;
}

void CWebBrowser::Prepare(const os::BrowserOptions& options) { os::PrepareBrowser(ClientOptions(options)); }

bool CWebBrowser::Create(const char* windowName, unsigned style, const os::Rect& rect, os::Window* parent,
                         int controlId, const os::BrowserOptions& options) {
  if (!parent) return false;
  os::BrowserOptions rules = ClientOptions(options);
  // The options carry a pointer to this object's member, so the policy lives as long as the host;
  // Prepare has no instance and passes none of its own.
  rules.policy = &m_policy;
  if (!CreateBrowser(*parent, rect, controlId, (style & WS_VISIBLE) != 0, rules)) return false;
  SetText(windowName ? windowName : "");
  return true;
}

void CWebBrowser::Navigate(const std::string& url) { BrowserControl::Navigate(url); }

os::BrowserDocument CWebBrowser::get_Document() const { return GetDocument(); }

void CWebBrowser::put_Width(long width) { SetPageWidth(ToPixels(width)); }

void CWebBrowser::put_Height(long height) { SetPageHeight(ToPixels(height)); }

void CWebBrowser::put_Silent(bool silent) { SetSilent(silent); }

void CWebBrowser::OnDestroy() {
  if (m_leaveTo) m_leaveTo->Take(LetPageLeave());
}

void CWebBrowser::OnPaint(os::Canvas& canvas) {
  const os::Size size = canvas.GetSize();
  canvas.FillRect({0, 0, size.cx, size.cy}, os::Rgb(0, 0, 0));
}
