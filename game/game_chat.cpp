// The game window's side of the GM chat window: creating it, handing it the chat page's
// calls, opening it with the chat button (command 194) and the chat button's blink while
// a new message waits. The blink is an os::Timer on the GUI thread; each tick swaps the
// button between its hover look and its normal look and shows it, even where it was
// hidden. The button's pictures are cut from the package once and copied on each tick:
// the package does not change while the client runs.
#include "config/cut_bitmap.h"
#include "game/game_dialog.h"
#include "os/application.h"

void CGameDialog::CreateChatWindow() {
  m_pChatWnd = std::make_unique<CGmChatWnd>(*this, [&host = m_host] { return host.GetGameWindow(); });
  // Made where it belongs, centred on the work area.
  if (!m_pChatWnd->Create(*this, game::CentreOnWorkArea(CGmChatWnd::WindowSize(), os::GetWorkArea()))) return;
  m_pChatWnd->SetLayeredAttributes(0, 255, 2);
  m_pChatWnd->Hide();
}

bool CGameDialog::CallChatWindowScript(DISPID id, const DispParams& params) {
  if (!m_pChatWnd) return false;
  m_pChatWnd->OnScriptCall(id, params);
  return true;
}

void CGameDialog::HideChatWindow() {
  if (m_pChatWnd) m_pChatWnd->Hide();
}

void CGameDialog::ShowChatWindow() {
  if (!m_pChatWnd) return;
  m_pChatWnd->ShowAtItsPlace();
  m_pChatWnd->SetLayeredAttributes(0, 255, 2);
  m_pChatWnd->Raise();
  m_pChatWnd->SetFocus();  // the foreground window: keys go to the chat page
  if (!m_flashTimer.IsRunning()) return;
  CxSkinButton* button = GetChatButton();
  std::array<std::unique_ptr<os::Picture>, 3> pictures;
  if (!CopyChatPictures(pictures)) return;  // the blink goes on
  if (button) {
    button->SetImages(std::move(pictures[0]), std::move(pictures[1]), std::move(pictures[2]),
                      CxSkinButton::kDrawStretched);
    button->Invalidate();
  }
  m_flashTimer.Stop();
}

void CGameDialog::StartChatBlink() {
  // A second new message starts the blink over, in its first phase.
  m_flashTimer.Stop();
  m_bFlash = true;
  m_flashTimer.Start(kFlashPeriodMs, [this] { BlinkChatButton(); });
}

void CGameDialog::BlinkChatButton() {
  CxSkinButton* button = GetChatButton();
  if (!button) return;
  std::array<std::unique_ptr<os::Picture>, 3> p;
  if (!CopyChatPictures(p)) return;
  // Flash: the hover picture as the normal look; otherwise the usual pictures.
  if (m_bFlash)
    button->SetImages(std::move(p[2]), std::move(p[1]), std::move(p[0]), CxSkinButton::kDrawStretched);
  else
    button->SetImages(std::move(p[0]), std::move(p[1]), std::move(p[2]), CxSkinButton::kDrawStretched);
  m_bFlash = !m_bFlash;
  button->Show();
  button->Invalidate();
}

bool CGameDialog::CopyChatPictures(std::array<std::unique_ptr<os::Picture>, 3>& out) {
  if (!m_chatPictures[0]) {
    const CxSkinButton* button = GetChatButton();
    const CGameConfig& config = m_host.GetConfig();
    const auto index = button ? static_cast<std::size_t>(button->GetIndex()) : config.gameButtons.size();
    if (index >= config.gameButtons.size()) return false;
    const int k = config.gameButtons[index].image - 1;
    if (k < 0 || k >= static_cast<int>(config.gamePics.size())) return false;
    std::unique_ptr<os::Picture> style;
    if (!m_host.GetConfig().LoadImage(CGameConfig::kStyleItem, style)) return false;
    const GamePicEntry& pic = config.gamePics[static_cast<std::size_t>(k)];
    const int step = pic.height + pic.interval;
    for (int i = 0; i < 3; ++i)
      m_chatPictures[static_cast<std::size_t>(i)] = CutBitmap(*style, pic.x, pic.y + i * step, pic.width, pic.height);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (!m_chatPictures[i]) return false;
    out[i] = m_chatPictures[i]->Cut(0, 0, m_chatPictures[i]->Width(), m_chatPictures[i]->Height());
  }
  return true;
}
