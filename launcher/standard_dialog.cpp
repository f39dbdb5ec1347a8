#include "launcher/standard_dialog.h"

CStandardDialog::CStandardDialog(os::Colour colorKey) : m_colorKey(colorKey) {}

CStandardDialog::~CStandardDialog() { Destroy(); }

bool CStandardDialog::Create(os::Window* owner, const os::Rect& screenRect) {
  // A per-pixel alpha surface, so that the key-coloured background can vanish.
  os::TopLevelStyle style;
  style.translucent = true;
  style.skipTaskbar = true;  // the pair shows once in the task bar, as its back window
  if (!CreateTopLevel(owner, screenRect, style)) return false;
  OnInitDialog();
  Show();
  return true;
}

bool CStandardDialog::OnInitDialog() {
  SetColourKey(m_colorKey);
  return true;
}

void CStandardDialog::OnOK() { CloseOwnerThenSelf(); }
void CStandardDialog::OnCancel() { CloseOwnerThenSelf(); }

void CStandardDialog::CloseOwnerThenSelf() {
  if (os::Window* owner = GetOwner()) owner->OnClose();
  Hide();
}
