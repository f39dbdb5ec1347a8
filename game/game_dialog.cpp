// The game window's state and lifetime: construction, the modal run, the first showing,
// and what the script bridge asks of it.
#include "game/game_dialog.h"

#include "config/text_fit.h"
#include "os/application.h"


CGameDialog::CGameDialog(IGameHost& host, os::Window* parent)
    : m_pCallback(std::make_unique<GameDialogCallback>([&host] { return host.GetGameWindow(); })),
      m_host(host),
      m_pParent(parent) {}

CGameDialog::~CGameDialog() {
  // Children go while the window still exists; the browser's page must not call back.
  if (m_pBrowser) m_pBrowser->SetExternal(nullptr);
  m_flashTimer.Stop();
  m_pChatWnd.reset();  // an owned window goes before its owner
  m_buttons.clear();
  m_pCheckBox.reset();
  m_pBrowser.reset();
  Destroy();
}

void CGameDialog::SetGameUrl(const char* url) { m_szGameUrl = url ? url : ""; }

int CGameDialog::DoModal() {
  if (IsCreated()) return -1;
  // Hidden until initialised; OnInitDialog covers the work area.
  if (!CreateTopLevel(m_pParent, os::Rect::FromXYWH(0, 0, 405, 306))) return -1;
  OnInitDialog();
  // The icon is drawn (its font loaded) once the game page is on its way, whatever the
  // initialisation reached.
  m_hIcon = m_host.LoadIcon();
  if (m_hIcon) SetIcon(*m_hIcon);
  if (!m_lookups.IsPending()) {
    m_bShown = true;
    return RunModal(true);
  }
  // The names usually arrive within a few milliseconds: the first frame carries them.
  m_showTimer.Start(kNamesGraceMs, [this] { ShowWhenReady(); });
  const int result = RunModal(false);
  m_showTimer.Stop();
  return result;
}

void CGameDialog::ShowWhenReady() {
  m_showTimer.Stop();
  if (m_bShown || !IsCreated()) return;
  m_bShown = true;
  Show();
}

void CGameDialog::ApplyPlacement(const os::Rect& rect) {
  if (IsMinimised()) Restore();
  SetRect(rect);
  if (m_bShown) Show();
}

void CGameDialog::OnOK() {
  if (IsModalRunning()) EndModal(os::IDOK);
}

bool CGameDialog::RunNewInstance() { return StartNewInstance(); }

void CGameDialog::SetButtonLink(int type, const std::string& link) {
  if (CxSkinButton* button = FindButtonByType(type)) button->SetLink(link);
}

std::string CGameDialog::GetConfiguredTitle() const { return m_host.GetConfig().title; }

void CGameDialog::SetTitleLine(const std::string& title) {
  m_szTitle = FitText(title, kTitleLineWidth);
  Invalidate();
}

void CGameDialog::RedrawBrowser() {
  if (m_pBrowser) m_pBrowser->Invalidate();
}

CxSkinButton* CGameDialog::FindButtonByType(int type) const {
  for (const auto& button : m_buttons)
    if (button->GetType() == type) return button.get();
  return nullptr;
}
