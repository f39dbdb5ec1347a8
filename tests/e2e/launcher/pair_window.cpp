// A translucent window pair over a full-screen window, for the end-to-end test of the
// pair on the real desktop. The picture is 400 x 300, fully transparent at x < 40 and
// opaque elsewhere; the front window has one control at (100, 50, 180, 80). Every press
// and every move of the pair is printed on a line of its own; "ready" comes before the
// pair is shown.
#include <cstdio>

#include "launcher/standard_dialog.h"
#include "launcher/translucent_dialog.h"
#include "os/application.h"
#include "os/canvas.h"

namespace {

void Say(const char* what, os::Point p) {
  std::printf("%s %d %d\n", what, p.x, p.y);
  std::fflush(stdout);
}

class Control : public os::Window {
 public:
  void OnPaint(os::Canvas& canvas) override { canvas.FillRect(GetClientRect(), os::Rgb(200, 30, 30)); }
  void OnLButtonDown(os::Point p, unsigned) override { Say("control-press", p); }
};

class Front : public CStandardDialog {
 public:
  Front() : CStandardDialog(os::Rgb(0, 0, 0)) {}
  bool OnInitDialog() override {
    CStandardDialog::OnInitDialog();
    return m_control.CreateChild(*this, os::Rect::FromXYWH(100, 50, 80, 30), 201);
  }
  void OnLButtonDown(os::Point p, unsigned) override { Say("front-press", p); }

 private:
  Control m_control;
};

class Pair : public CTranslucentDialog {
 public:
  using CTranslucentDialog::CTranslucentDialog;
  std::unique_ptr<CStandardDialog> CreateStandardDialog() override { return std::make_unique<Front>(); }
  void InitChildren() override { Say("ready", GetScreenRect().TopLeft()); }
  void OnLButtonDown(os::Point p, unsigned flags) override {
    Say("back-press", p);
    CTranslucentDialog::OnLButtonDown(p, flags);
  }
  void OnMove(os::Point p) override {
    CTranslucentDialog::OnMove(p);
    Say("back-at", p);
    if (GetStandardDialog()) Say("front-at", GetStandardDialog()->GetScreenRect().TopLeft());
  }
};

class Desktop : public os::Window {
 public:
  void OnPaint(os::Canvas& canvas) override { canvas.FillRect(GetClientRect(), os::Rgb(0, 200, 0)); }
  void OnLButtonDown(os::Point p, unsigned) override { Say("desktop-press", p); }
};

}  // namespace

int main(int argc, char** argv) {
  if (!os::InitToolkit(argc, argv)) return 2;
  const os::Size screen = os::GetScreenSize();
  Desktop desktop;
  desktop.CreateTopLevel(nullptr, {0, 0, screen.cx, screen.cy});
  desktop.Show();
  auto picture = os::Picture::Create(400, 300);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({40, 0, 400, 300}, os::Rgb(30, 60, 200));
  }
  Pair pair(std::move(picture));
  const int result = pair.DoModal();
  std::printf("closed %d\n", result);
  os::EndToolkit();  // the desktop window is destroyed after it
  return 0;
}
