#include "launcher/translucent_dialog.h"

#include "launcher/standard_dialog.h"
#include "launcher/pair_geometry.h"
#include "os/application.h"

CTranslucentDialog::CTranslucentDialog(std::unique_ptr<os::Picture> picture) : m_pImage(std::move(picture)) {}

CTranslucentDialog::~CTranslucentDialog() {
  // The companion goes first: it is owned by this window.
  if (m_pStandardDlg) m_pStandardDlg->Destroy();
  m_pStandardDlg.reset();
  Destroy();
}

int CTranslucentDialog::DoModal() {
  if (!m_pImage || IsCreated()) return -1;
  const os::Size size{m_pImage->Width(), m_pImage->Height()};
  const os::Point at = launcher::CentreOnWorkArea(size, os::GetWorkArea());
  os::TopLevelStyle style;
  style.translucent = true;
  if (!CreateTopLevel(nullptr, os::Rect::FromXYWH(at.x, at.y, size.cx, size.cy), style)) return -1;
  OnInitDialog();
  // Shown back first, front on top; the keyboard goes to the front window's controls.
  Show();
  if (m_pStandardDlg && m_pStandardDlg->IsCreated()) m_pStandardDlg->SetFocus();
  const int result = RunModal();
  m_moveLoop.End();
  // The companion lives only as long as this window does.
  if (m_pStandardDlg) m_pStandardDlg->Destroy();
  return result;
}

void CTranslucentDialog::OnCreate() {
  // The companion is made as part of this window's creation, on the same rectangle,
  // whatever its own layout would have asked for.
  m_pStandardDlg = CreateStandardDialog();
  if (m_pStandardDlg) m_pStandardDlg->Create(this, GetScreenRect());
}

bool CTranslucentDialog::OnInitDialog() {
  InitChildren();
  Render();
  return true;
}

void CTranslucentDialog::Render() {
  if (m_pImage) SetShapePicture(*m_pImage);
}

void CTranslucentDialog::OnMove(os::Point topLeft) {
  if (m_pStandardDlg && m_pStandardDlg->IsCreated()) m_pStandardDlg->MoveTo(topLeft);
}

void CTranslucentDialog::OnMoving(os::Rect& proposed) {
  proposed = launcher::ClampMoving(proposed, os::GetWorkArea());
}

// A press anywhere on the picture starts the move loop, as a grab of a caption would;
// the rule of OnMoving applies to every step of it.
void CTranslucentDialog::OnLButtonDown(os::Point, unsigned) {
  m_moveLoop.Start(*this, [this](const os::Rect& start, int dx, int dy) {
    os::Rect proposed = start.Offset(dx, dy);
    OnMoving(proposed);
    if (proposed.TopLeft() != GetScreenRect().TopLeft()) MoveTo(proposed.TopLeft());
  });
}

void CTranslucentDialog::OnMouseMove(os::Point, unsigned flags) { m_moveLoop.OnMouseMove(flags); }

void CTranslucentDialog::OnLButtonUp(os::Point, unsigned) { m_moveLoop.End(); }
