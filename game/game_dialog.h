// CGameDialog: the game window. A captionless window that covers the work area and hosts
// the game page; it draws its own frame from eight edge pictures of config/style.png, a
// title line and the account name, carries the skinned buttons of the gamebutton
// sections and a logo, asks the web platform for the account and server names, and is
// dragged by its top strip and resized by its other edges in the normal mode. Page
// script reaches it through the script bridge (IGameWindowCommands).
//
// The work is split by concern: state and lifetime (game_dialog.cpp), initialisation
// (game_dialog_init.cpp), the name lookups (game_dialog_lookups.cpp), painting
// (game_dialog_paint.cpp), hit test, move and resize (game_dialog_sizing.cpp), display
// modes (game_display_modes.cpp), commands (game_commands.cpp), page events
// (game_page_events.cpp), right clicks (game_right_click.cpp), and the GM chat window
// with the chat button's blink (game_chat.cpp).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/game_dialog_callback.h"
#include "browser/web_browser_ex.h"
#include "browser/web_page.h"
#include "chat/chat_window_owner.h"
#include "chat/gm_chat_wnd.h"
#include "controls/skin_button.h"
#include "game/frame_geometry.h"
#include "game/game_host.h"
#include "game/platform_lookups.h"
#include "os/drag_loop.h"
#include "os/browser.h"
#include "os/check_box.h"
#include "os/picture_control.h"
#include "os/hot_key.h"
#include "os/timer.h"
#include "os/toggle_command.h"
#include "os/tray_icon.h"
#include "os/window.h"

class CGameDialog : public os::Window,
                    public os::BrowserEvents,
                    public IGameWindowCommands,
                    public IChatWindowOwner {
 public:
  static constexpr int kBrowserId = 170;
  static constexpr int kButtonIdBase = 180;  // a button's id is 180 + its type
  static constexpr int kCheckBoxId = 197;
  static constexpr int kLogoId = 300;
  static constexpr os::Colour kTitleBackground = os::Rgb(82, 7, 11);
  // Longest wait for the platform's names before the window shows without them.
  static constexpr unsigned kNamesGraceMs = 800;
  // The title line's field: 255 bytes and a terminator.
  static constexpr std::size_t kTitleLineWidth = 256;
  // The function key whose command Alt+D runs (and which never runs by its own key).
  static constexpr int kHotKeyFunctionKey = 9;

  // The game browser's options for a package: the script bridge, its frames bridged
  // where their address holds maxheader, and the notice a 3D page gets without WebGL.
  static os::BrowserOptions BrowserOptionsFor(const CGameConfig& config, const std::vector<std::string>& webglNotice);

  // Button types with a role of their own.
  enum ButtonType {
    kTypeLink = 1,
    kTypeClose = 5,
    kTypeMaximise = 6,
    kTypeMinimise = 7,
    kTypeTray = 8,
    kTypeRestore = 10,
    kTypeFullScreen = 11,
    kTypeScriptLink = 12,
    kTypeUserNameAnchor = 13,
    kTypeChat = 14,
    kTypeReload = 15,
    kTypeClearCache = 16,
    kTypeCheckBox = 18,
  };

  explicit CGameDialog(IGameHost& host, os::Window* parent = nullptr);
  ~CGameDialog() override;

  // The game page's address, kept whole; given once before DoModal.
  void SetGameUrl(const char* url);
  // Creates the window, initialises it and runs it until a command ends it. Returns the
  // modal result, or -1 when the window cannot be made.
  int DoModal();

  // ---- Display modes and layout ----
  void LayoutControls() override;
  void MaximizeToWorkArea();
  void RestoreWindow();
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();

  // ---- Commands and keys ----
  void OnCloseButton();
  void OnMaximizeButton();
  void OnMinimizeButton();
  void OnRestoreButton();
  void HideToTray();
  void ReloadGamePage();
  void ConfirmClose();
  void ConfirmClearCache();
  // The desktop's close request: the close question under the program's own name.
  void OnCancel();
  void BindFunctionKeys();
  // Alt+D: a window in sight runs the command bound to F9; a hidden or minimised one
  // comes back.
  void OnHotKey();
  // A click on the notification icon brings the window back and removes the icon.
  void OnTrayNotify(os::TrayEvent event);
  // The tray command where no notification area takes the icon.
  void MinimiseForTray();
  CxSkinButton* FindButtonByType(int type) const;
  // The hit-test code of a screen point.
  int OnNcHitTest(os::Point screen) const;

  // ---- The script bridge's side ----
  void OnOK() override;
  bool RunNewInstance() override;
  void SetButtonLink(int type, const std::string& link) override;
  std::string GetConfiguredTitle() const override;
  void SetTitleLine(const std::string& title) override;
  void RedrawBrowser() override;
  void SetHideChatButton(bool hide) override { m_bHideChatButton = hide; }
  bool CallChatWindowScript(DISPID id, const DispParams& params) override;
  bool IsNormalValid() const override { return m_bNormalValid; }

  // ---- Handlers ----
  void OnPaint(os::Canvas& canvas) override;
  void OnSize(os::Size size) override;
  void OnMouseMove(os::Point client, unsigned flags) override;
  void OnLButtonDown(os::Point client, unsigned flags) override;
  void OnLButtonUp(os::Point client, unsigned flags) override;
  void OnLButtonDblClk(os::Point client, unsigned flags) override;
  void OnDocumentComplete(int controlId, const os::BrowserDocument& document) override;
  void OnCommand(int controlId) override;
  void OnPageProcessGone(int controlId) override;
  // The game page's own full screen is the window's: taken to full screen with it, and
  // back when either leaves.
  bool OnPageFullScreen(int controlId, bool on) override;
  os::KeyRoute PreTranslateKeyDown(const os::KeyEvent& key) override;
  void OnClose() override;
  // The game window made active: the page has the keyboard again.
  void OnActivate() override;

  // ---- Right clicks, the GM chat window and the chat button's blink ----
  // Right button in the game page: down (2) or up (3) at a screen point, to the page's
  // clientCallJs; the page itself never gets the right button.
  bool PreTranslatePageMouse(int controlId, const os::PageMouseEvent& event) override;
  void SendRightClickToPage(int code, int x, int y, int shift);
  void StartChatBlink() override;
  void BlinkChatButton();
  void ShowChatWindow();
  void HideChatWindow() override;
  LeavingPages& GetLeavingPages() override { return m_host.GetLeavingPages(); }
  CxSkinButton* GetChatButton() const override { return FindButtonByType(kTypeChat); }
  CGameConfig& GetConfig() override { return m_host.GetConfig(); }
  bool InFullScreenMode() const override { return m_bFullScreen; }
  static constexpr unsigned kFlashPeriodMs = 500;

  // Whether the name lookups are still waited for.
  bool AreLookupsPending() const { return m_lookups.IsPending(); }

  // ---- Dialog data ----
  std::string m_szGameUrl;
  std::unique_ptr<CWebBrowserEx> m_pBrowser;
  os::Rect m_rcBrowser;
  std::unique_ptr<GameDialogCallback> m_pCallback;
  CWebPage m_page;
  std::vector<std::unique_ptr<CxSkinButton>> m_buttons;
  std::unique_ptr<os::CheckBox> m_pCheckBox;
  os::PictureControl m_logo;
  std::array<std::unique_ptr<os::Picture>, 8> m_hEdge;
  game::EdgeSizes m_edges;  // m_nEdgeWidth and m_nEdgeHeight
  int m_nHtmlHeadHeight = 0;
  std::string m_szTitle;      // at most 255 bytes, cut at a whole character
  os::Rect m_rcTitle;
  os::Colour m_crTitle = 0;
  os::Font m_fontTitle;       // the desktop's UI font in bold
  std::string m_szUserName;   // empty until the account lookup fills it
  std::string m_szServerName;
  int m_nUserNameRight = 0;
  bool m_bHasUserNameAnchor = false;  // a type-13 button placed the account name
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  bool m_bInitialized = false;
  bool m_bMaximized = false;
  os::Rect m_wpNormal;        // the restored window's rectangle
  bool m_bNormalValid = false;
  bool m_bFullScreen = false;
  os::Rect m_wpBeforeFullScreen;
  bool m_bHideChatButton = true;
  std::unique_ptr<os::Picture> m_hIcon;
  // The command each of F1 to F12 runs (index 1 to 12), or none.
  std::array<void (CGameDialog::*)(), 13> m_keyCommands{};
  os::HotKey m_hotKey;       // Alt+D
  os::ToggleCommand m_toggleCommand;  // Alt+D's handler for `gameclient --toggle`
  os::TrayIcon m_trayIcon;   // while hidden to the notification area
  // The GM chat window (none before it is made and after the close button) and the
  // chat button's blink: m_flashTimer runs while it blinks, m_bFlash says which look the
  // next tick gives.
  std::unique_ptr<CGmChatWnd> m_pChatWnd;
  os::Timer m_flashTimer;
  bool m_bFlash = false;

 protected:
  virtual bool OnInitDialog();

 private:
  bool CreateButtons(const os::Picture& style);
  bool CreateButton(const GameButtonEntry& entry, int index, const os::Picture& style);
  bool CreateLogo();
  void CutEdges(const os::Picture& style);
  // Makes the GM chat window, hidden and centred on the work area (the last step).
  void CreateChatWindow();
  // The chat button's three pictures, cut once from config/style.png and handed out as
  // copies; false when they cannot be cut.
  bool CopyChatPictures(std::array<std::unique_ptr<os::Picture>, 3>& out);
  // The lookups of the account and server names (the server key is taken at once).
  void StartLookups();
  void OnUserName(const std::optional<std::string>& name);
  void OnServerName(const std::optional<std::string>& name);
  void PaintTitle(os::Canvas& canvas);
  // Shows the window once (when the names are there or the grace time is over).
  void ShowWhenReady();
  // Sets the window's normal rectangle and shows it (SetWindowPlacement, SW_SHOWNORMAL);
  // before the first showing only the rectangle is set.
  void ApplyPlacement(const os::Rect& rect);
  bool IsNormalMode() const { return !m_bMaximized && !m_bFullScreen; }
  void AskToClose(const std::string& caption);
  // Starts the next instance, handing it the hot key and the notification area first;
  // false (said on standard error, both taken back) when it could not be started.
  bool StartNewInstance();
  void RegisterHotKey();

  IGameHost& m_host;
  os::Window* m_pParent;
  CPlatformLookups m_lookups;
  std::string m_szTitleBeforeServer;  // the title line the server name is appended to
  os::Timer m_showTimer;
  bool m_bShown = false;
  std::array<std::unique_ptr<os::Picture>, 3> m_chatPictures;  // normal, pushed, hover
  os::DragLoop m_dragLoop;  // the window's own move and resize loop
};
