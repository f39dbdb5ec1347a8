// The window that hosts the browser control. It paints itself black, so black shows
// wherever the page does not cover it (before the first page is laid out, or while the
// page area is zero).
#pragma once

#include <string>

#include "browser/client_page_policy.h"
#include "os/browser.h"

class LeavingPages;

constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_VISIBLE = 0x10000000;

class CWebBrowser : public os::BrowserControl {
 public:
  ~CWebBrowser() override;

  // A child of parent with the style's visibility and the control id. The options say
  // whether its pages get the script bridge (game and GM chat views) or not (launcher);
  // the client's page rules (ClientOptions, ClientPagePolicy) are added to them.
  bool Create(const char* windowName, unsigned style, const os::Rect& rect, os::Window* parent, int controlId,
              const os::BrowserOptions& options = {});
  // What every browser of the client asks of its views, on top of `options`: pages may
  // play sound before a click (a game's music), and cameras and microphones are refused.
  static os::BrowserOptions ClientOptions(os::BrowserOptions options);
  // Prepares the view of the first browser to be created with these options
  // (os::PrepareBrowser), with the client's page rules added as Create adds them.
  static void Prepare(const os::BrowserOptions& options);
  // Closing, the browser hands its page to `pages` to leave (a game's logout or save
  // on leaving reaches its server); `pages` outlives the browser.
  void LeaveOnClose(LeavingPages& pages) { m_leaveTo = &pages; }
  bool LeavesOnClose() const { return m_leaveTo != nullptr; }

  void Navigate(const std::string& url);
  // The top-level document (invalid before one has completed).
  os::BrowserDocument get_Document() const;
  void put_Width(long width);
  void put_Height(long height);
  void put_Silent(bool silent);

  void OnPaint(os::Canvas& canvas) override;
  void OnDestroy() override;

 private:
  ClientPagePolicy m_policy;
  LeavingPages* m_leaveTo = nullptr;
};
