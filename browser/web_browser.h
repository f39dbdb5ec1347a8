// The window that hosts the browser control. It paints itself black, so black shows
// wherever the page does not cover it (before the first page is laid out, or while the
// page area is zero).
#pragma once

#include <string>

#include "os/browser.h"

constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_VISIBLE = 0x10000000;

class CWebBrowser : public os::BrowserControl {
 public:
  // A child of parent with the style's visibility and the control id. The options say
  // whether its pages get the script bridge (game and GM chat views) or not (launcher).
  bool Create(const char* windowName, unsigned style, const os::Rect& rect, os::Window* parent, int controlId,
              const os::BrowserOptions& options = {});

  void Navigate(const std::string& url);
  // The top-level document (invalid before one has completed).
  os::BrowserDocument get_Document() const;
  void put_Width(long width);
  void put_Height(long height);
  void put_Silent(bool silent);

  void OnPaint(os::Canvas& canvas) override;
};
