// The back window of a translucent pair: a captionless top-level window whose whole look
// is a picture with per-pixel alpha. Its fully transparent pixels show the desktop and
// let clicks through. It runs modally, creates its companion CStandardDialog (which
// carries the controls) on the same rectangle, keeps it there, and moves the pair when
// the player drags any point of the picture the companion leaves transparent.
#pragma once

#include <memory>

#include "launcher/render_listener.h"
#include "os/drag_loop.h"
#include "os/picture.h"
#include "os/window.h"

class CStandardDialog;

class CTranslucentDialog : public os::Window, public IRenderListener {
 public:
  // Takes the picture; the window will be exactly its size.
  explicit CTranslucentDialog(std::unique_ptr<os::Picture> picture);
  ~CTranslucentDialog() override;

  // Creates the pair centred on the work area, initialises it, and runs it until it is
  // closed. Returns the modal result, or -1 when the window cannot be made.
  int DoModal();

  // Composes the picture into the window again.
  void Render();
  void RequestRender() override { Render(); }

  CStandardDialog* GetStandardDialog() const { return m_pStandardDlg.get(); }
  const os::Picture* GetImage() const { return m_pImage.get(); }

 protected:
  // The companion's object (not yet a window), or none for a window that stands alone.
  virtual std::unique_ptr<CStandardDialog> CreateStandardDialog() = 0;
  // Called once between creation and the first rendering.
  virtual void InitChildren() = 0;
  virtual bool OnInitDialog();
  // A move of the pair to `proposed` (screen coordinates) is about to happen; the
  // handler may change the rectangle. Keeps the pair inside the work area.
  virtual void OnMoving(os::Rect& proposed);

  void OnCreate() override;
  void OnMove(os::Point topLeft) override;
  void OnLButtonDown(os::Point client, unsigned flags) override;
  void OnMouseMove(os::Point client, unsigned flags) override;
  void OnLButtonUp(os::Point client, unsigned flags) override;

 private:
  std::unique_ptr<os::Picture> m_pImage;
  std::unique_ptr<CStandardDialog> m_pStandardDlg;
  os::DragLoop m_moveLoop;  // the pair's own move loop
};
