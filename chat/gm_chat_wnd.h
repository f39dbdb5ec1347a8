// CGmChatWnd: the GM chat window. A small captionless window owned by the game window
// (kept above it, not above other programs) that shows the operator's GM chat page in
// its own browser, with a header that drags it, a close button and the game master's
// name as its caption. The page names the game master (getGsName) and announces new
// messages (getNewMsg) through window.external, whether the window is shown or not.
//
// Split by concern: creation and commands (gm_chat_wnd.cpp), painting
// (gm_chat_paint.cpp), the move loop (gm_chat_move.cpp) and the chat page's calls
// (gm_chat_script.cpp). The chat page's address is asked of the web platform without the
// GUI thread waiting (CHttpGet); the page loads once the game page has.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browser/game_dialog_callback.h"
#include "browser/web_browser_ex.h"
#include "browser/web_page.h"
#include "chat/chat_window_owner.h"
#include "controls/skin_button.h"
#include "os/browser.h"
#include "os/drag_loop.h"
#include "os/timer.h"
#include "os/window.h"
#include "platform/http_get.h"

class CGmChatWnd : public os::Window, public os::BrowserEvents {
 public:
  static constexpr int kBrowserId = 170;
  static constexpr int kButtonIdBase = 180;  // the close button's id is 180 + its type
  static constexpr int kCloseCommand = 185;
  // The chat area's size and the frame's width; the window is (width + border) x
  // (height + border + 26), the 26 being the header.
  static constexpr int kChatWidth = 434;
  static constexpr int kChatHeight = 383;
  static constexpr int kChatBorder = 4;
  static constexpr int kHeaderHeight = 26;
  static constexpr os::Colour kBackground = os::Rgb(82, 7, 11);
  static constexpr os::Colour kFrameLine = os::Rgb(139, 111, 47);
  static constexpr os::Colour kChildText = os::Rgb(200, 167, 66);

  CGmChatWnd(IChatWindowOwner& owner, GameDialogCallback::GameDialogLocator getGameDialog);
  ~CGmChatWnd() override;

  // The window's size as created.
  static os::Size WindowSize() { return {kChatWidth + kChatBorder, kChatHeight + kChatBorder + kHeaderHeight}; }

  // Creates the window, owned by `owner`, at topLeft and hidden, with its close
  // button and browser, and asks the platform for the chat page's address. False only
  // when the window itself cannot be made; a missing picture, button or browser leaves
  // the window with what was built.
  bool Create(os::Window& owner, os::Point topLeft);
  // Shows the window where it was made or last dragged to, in front of its owner.
  void ShowAtItsPlace();
  // Opacity (SetLayeredWindowAttributes): the window is never translucent, so this
  // changes nothing to see; kept as the place where the game window sets it.
  void SetLayeredAttributes(os::Colour key, int alpha, unsigned flags);

  // The chat page's window.external calls that the game window hands on: getGsName
  // (101) and getNewMsg (102).
  void OnScriptCall(DISPID id, const DispParams& params);

  // Whether Enter was pressed in this window since the game window last looked; looking
  // clears it.
  bool TakeEnterPressed();

  // Whether the chat address request still runs.
  bool IsAddressPending() const { return m_addressRequest.IsPending(); }
  // The game page has loaded: the chat page, held back until then, may load now.
  void OnOwnerPageLoaded();
  // The longest the chat page waits for the game page once its address is known.
  static constexpr unsigned kChatPageWaitMs = 5000;

  // ---- Handlers ----
  void OnPaint(os::Canvas& canvas) override;
  void OnMove(os::Point topLeft) override;
  void OnCommand(int controlId) override;
  void OnLButtonDown(os::Point client, unsigned flags) override;
  void OnMouseMove(os::Point client, unsigned flags) override;
  void OnLButtonUp(os::Point client, unsigned flags) override;
  os::KeyRoute PreTranslateKeyDown(const os::KeyEvent& key) override;
  void OnDocumentComplete(int controlId, const os::BrowserDocument& document) override;
  void OnClose() override;

  std::unique_ptr<GameDialogCallback> m_pCallback;
  std::unique_ptr<CWebBrowserEx> m_pBrowser;
  std::unique_ptr<CxSkinButton> m_pCloseButton;
  CWebPage m_page;
  os::Rect m_rcBrowser;
  bool m_bEnterPressed = false;
  std::string m_szChatUrl;  // at most 254 bytes

 private:
  bool CreateCloseButton(const os::Picture& style);
  bool CreateBrowser();
  void RequestChatAddress();
  void OnChatAddress(const std::optional<std::string>& address);
  void LoadChatPage();
  void OnGsName(const DispParams& params);

  IChatWindowOwner& m_owner;
  CHttpGet m_addressRequest;
  bool m_bOwnerPageLoaded = false;
  os::Timer m_chatPageWait;  // one shot: the chat page's longest wait for the game page
  os::DragLoop m_moveLoop;
  os::Point m_ptPlace;  // where the window shows: where it was made or last moved while shown
};
