// The front window of a translucent pair: an ordinary window made transparent by a
// colour key. Its own background is the key colour, so only its controls show; where
// nothing of it shows, clicks go through to the CTranslucentDialog below it (its owner).
// Closing it, by OK or Cancel, closes the pair.
#pragma once

#include <string>

#include "os/window.h"

class CTranslucentDialog;

class CStandardDialog : public os::Window {
 public:
  explicit CStandardDialog(os::Colour colorKey);
  ~CStandardDialog() override;

  // Creates the window owned by `owner` on `screenRect`, initialises it and shows it
  // (a modeless dialog). False when the window cannot be made.
  bool Create(os::Window* owner, const os::Rect& screenRect);

  void SetTranslucentDialog(CTranslucentDialog* dialog) { m_pTranslucentDlg = dialog; }
  CTranslucentDialog* GetTranslucentDialog() const { return m_pTranslucentDlg; }
  void SetStartUrl(const std::string& url) { m_szStartUrl = url; }
  const std::string& GetStartUrl() const { return m_szStartUrl; }
  os::Colour GetColorKey() const { return m_colorKey; }

 protected:
  virtual bool OnInitDialog();
  // Both close the owner (which ends its modal run), then this window.
  virtual void OnOK();
  virtual void OnCancel();
  void OnClose() override { OnCancel(); }

 private:
  void CloseOwnerThenSelf();

  os::Colour m_colorKey;
  CTranslucentDialog* m_pTranslucentDlg = nullptr;  // not owned
  // Kept whole: a start address cut to a fixed width would be another address.
  std::string m_szStartUrl;
};
