// The game window's commands from its skinned buttons (id 180 + type), and the four
// command values of the client's menus.
#include "game/game_dialog.h"

void CGameDialog::OnCommand(int controlId) {
  switch (controlId) {
    case 1526: ConfirmClose(); return;
    case 1527: ConfirmClearCache(); return;
    case 1528: ToggleFullScreen(); return;
    case 1530: HideToTray(); return;
    default: break;
  }
  switch (controlId - kButtonIdBase) {
    case kTypeClose:
      OnCloseButton();
      break;
    case kTypeMaximise:
      OnMaximizeButton();
      break;
    case kTypeMinimise:
      OnMinimizeButton();
      break;
    case kTypeTray:
      HideToTray();
      break;
    case kTypeRestore:
      OnRestoreButton();
      break;
    case kTypeFullScreen:
      ToggleFullScreen();
      break;
    case kTypeChat:
      ShowChatWindow();
      break;
    case kTypeReload:
      ReloadGamePage();
      break;
    case kTypeClearCache:
      ConfirmClearCache();
      break;
    default:
      break;  // the check box (197) and the types with no command of their own
  }
}

void CGameDialog::ReloadGamePage() {
  if (!m_pBrowser) return;
  m_pBrowser->SetRedraw(true);
  m_pBrowser->Navigate(m_szGameUrl);
}
