// A real window with two skin buttons, for end-to-end tests. It prints "painted" once it
// has been drawn and "command <id>" for every click command its buttons send, and ends
// itself after a while so that nothing is left running.
// Usage: button_window [seconds-to-live]  (default 120)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "controls/skin_button.h"
#include "os/application.h"
#include "os/canvas.h"
#include "os/window.h"

namespace {

// The layout the test reads: the window at (900, 520), 400x240, dark grey; button 185 at
// (20, 20) and button 186 at (200, 20), each 120x40.
constexpr const char* kTitle = "lc-e2e-button-window";

std::unique_ptr<os::Picture> Solid(int w, int h, os::Colour colour) {
  auto picture = os::Picture::Create(w, h);
  os::Canvas canvas(*picture);
  canvas.FillRect({0, 0, w, h}, colour);
  return picture;
}

class ButtonWindow : public os::Window {
 public:
  void OnPaint(os::Canvas& canvas) override {
    canvas.FillRect(GetClientRect(), os::Rgb(40, 40, 40));
    if (!m_painted) {
      m_painted = true;
      std::printf("painted\n");
      std::fflush(stdout);
    }
  }
  void OnCommand(int id) override {
    std::printf("command %d\n", id);
    std::fflush(stdout);
  }

 private:
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
  if (!os::InitToolkit(argc, argv)) {
    std::fprintf(stderr, "button_window: no display\n");
    return 2;
  }
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::_Exit(3);
  }).detach();

  ButtonWindow window;
  if (!window.CreateTopLevel(nullptr, os::Rect::FromXYWH(900, 520, 400, 240))) return 1;
  window.SetText(kTitle);

  const unsigned style = CxSkinButton::kStyleChild | CxSkinButton::kStyleVisible;
  CxSkinButton close;
  close.Create("关闭", style, os::Rect::FromXYWH(20, 20, 120, 40), &window, 185);
  close.SetImages(Solid(120, 40, os::Rgb(0, 0, 200)), Solid(120, 40, os::Rgb(200, 0, 0)),
                  Solid(120, 40, os::Rgb(200, 200, 0)), CxSkinButton::kDrawUnscaled);
  close.SetCaptionColor(os::Rgb(255, 255, 255));
  close.SetToolTip("Close the game");

  CxSkinButton other;
  other.Create("Other", style, os::Rect::FromXYWH(200, 20, 120, 40), &window, 186);
  other.SetImages(Solid(60, 20, os::Rgb(0, 120, 120)), Solid(60, 20, os::Rgb(120, 0, 120)),
                  Solid(60, 20, os::Rgb(120, 120, 0)), CxSkinButton::kDrawStretched);

  window.RunModal();
  os::EndToolkit();
  return 0;
}
