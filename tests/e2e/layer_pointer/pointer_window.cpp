// A real window with one child, for end-to-end tests of the windowing layer: it prints
// the pointer handlers the child and the window receive ("child down 50,30", "top up",
// ...; moves only while the left button is held) and "painted" once drawn. It ends
// itself after a while so that nothing is left running.
// Usage: pointer_window [seconds-to-live]  (default 120)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "os/application.h"
#include "os/canvas.h"
#include "os/window.h"

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string At(os::Point p) { return " " + std::to_string(p.x) + "," + std::to_string(p.y); }

class Logged : public os::Window {
 public:
  explicit Logged(std::string name) : m_name(std::move(name)) {}
  void OnPaint(os::Canvas& canvas) override {
    canvas.FillRect(GetClientRect(), IsTopLevel() ? os::Rgb(40, 40, 40) : os::Rgb(0, 0, 200));
    if (IsTopLevel() && !m_painted) {
      m_painted = true;
      Print("painted");
    }
  }
  void OnMouseMove(os::Point p, unsigned flags) override {
    if (!IsTopLevel() && !(flags & os::mk::LButton)) TrackMouseLeave();
    if (flags & os::mk::LButton) Print(m_name + " move" + At(p));
  }
  void OnLButtonDown(os::Point p, unsigned) override { Print(m_name + " down" + At(p)); }
  void OnLButtonUp(os::Point p, unsigned) override { Print(m_name + " up" + At(p)); }
  void OnLButtonDblClk(os::Point p, unsigned) override { Print(m_name + " dblclk" + At(p)); }
  void OnMouseLeave() override { Print(m_name + " leave"); }

 private:
  std::string m_name;
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
  if (!os::InitToolkit(argc, argv)) {
    std::fprintf(stderr, "pointer_window: no display\n");
    return 2;
  }
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::_Exit(3);
  }).detach();

  // The window at (300, 300), 300x200; the child at (20, 20), 100x60.
  Logged top("top");
  if (!top.CreateTopLevel(nullptr, os::Rect::FromXYWH(300, 300, 300, 200))) return 1;
  top.SetText("lc-e2e-pointer-window");
  Logged child("child");
  if (!child.CreateChild(top, os::Rect::FromXYWH(20, 20, 100, 60), 1)) return 1;
  top.RunModal();
  os::EndToolkit();
  return 0;
}
