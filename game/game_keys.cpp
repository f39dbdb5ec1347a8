// The game window's function keys: each of F1 to F12 may run one command, bound from the
// shortCut values of the gamebutton and menu sections; a function key is always taken
// from the page, and F9 never runs by its key (Alt+D runs it). The page has the keyboard
// whenever the window is active.
#include "game/game_dialog.h"

namespace {
// Buttons first, then menus, each in configuration order: a later binding wins.
struct KeyRow {
  bool menu;
  int type;
  void (CGameDialog::*routine)();
};
const KeyRow kKeyTable[] = {
    {false, CGameDialog::kTypeClose, &CGameDialog::OnCloseButton},
    {false, CGameDialog::kTypeTray, &CGameDialog::HideToTray},
    {false, CGameDialog::kTypeFullScreen, &CGameDialog::ToggleFullScreen},
    {false, CGameDialog::kTypeMinimise, &CGameDialog::OnMinimizeButton},
    {false, CGameDialog::kTypeMaximise, &CGameDialog::OnMaximizeButton},
    {false, CGameDialog::kTypeRestore, &CGameDialog::OnRestoreButton},
    {true, 2, &CGameDialog::ConfirmClearCache},
    {true, 1, &CGameDialog::ConfirmClose},
    {true, 3, &CGameDialog::ToggleFullScreen},
};
}  // namespace

void CGameDialog::BindFunctionKeys() {
  const CGameConfig& config = m_host.GetConfig();
  auto bind = [this](int shortCut, void (CGameDialog::*routine)()) {
    if (shortCut >= 1 && shortCut <= 12) m_keyCommands[static_cast<std::size_t>(shortCut)] = routine;
  };
  for (const KeyRow& row : kKeyTable) {
    if (row.menu) {
      for (const MenuEntry& menu : config.menus)
        if (menu.type == row.type) bind(menu.shortCut, row.routine);
    } else {
      for (const GameButtonEntry& button : config.gameButtons)
        if (button.type == row.type) bind(button.shortCut, row.routine);
    }
  }
}

os::KeyRoute CGameDialog::PreTranslateKeyDown(const os::KeyEvent& key) {
  // Enter in the GM chat window is the chat page's: the flag is cleared, the key goes on.
  if (key.vk == os::vk::Return && m_pChatWnd) m_pChatWnd->TakeEnterPressed();
  // Enter and Escape close nothing.
  if (key.vk < os::vk::F1 || key.vk > os::vk::F12) return os::KeyRoute::PassOn;
  const int number = key.vk - os::vk::F1 + 1;
  const auto routine = m_keyCommands[static_cast<std::size_t>(number)];
  if (routine && number != kHotKeyFunctionKey) (this->*routine)();  // F9 is Alt+D's
  return os::KeyRoute::Taken;
}

void CGameDialog::OnActivate() {
  // A click on a skin button may have taken the keyboard: a game played with keys gets
  // it back whenever its window comes to the front (nothing while the page is hidden).
  if (m_pBrowser) m_pBrowser->SetFocus();
}
