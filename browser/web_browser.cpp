#include "browser/web_browser.h"

#include <climits>

namespace {
int ToPixels(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
}  // namespace

bool CWebBrowser::Create(const char* windowName, unsigned style, const os::Rect& rect, os::Window* parent,
                         int controlId, const os::BrowserOptions& options) {
  if (!parent) return false;
  if (!CreateBrowser(*parent, rect, controlId, (style & WS_VISIBLE) != 0, options)) return false;
  SetText(windowName ? windowName : "");
  return true;
}

void CWebBrowser::Navigate(const std::string& url) { BrowserControl::Navigate(url); }

os::BrowserDocument CWebBrowser::get_Document() const { return GetDocument(); }

void CWebBrowser::put_Width(long width) { SetPageWidth(ToPixels(width)); }

void CWebBrowser::put_Height(long height) { SetPageHeight(ToPixels(height)); }

void CWebBrowser::put_Silent(bool silent) { SetSilent(silent); }

void CWebBrowser::OnPaint(os::Canvas& canvas) {
  const os::Size size = canvas.GetSize();
  canvas.FillRect({0, 0, size.cx, size.cy}, os::Rgb(0, 0, 0));
}
