// The offscreen pointer delivers events as the real desktop does: a press keeps the
// pointer's events on its window until the release (the implicit grab), even without
// an explicit capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/offscreen.h"
#include "os/window.h"

namespace {

class Logger : public os::Window {
 public:
  explicit Logger(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnMouseMove(os::Point, unsigned) override { m_log.push_back(m_name + " move"); }
  void OnLButtonDown(os::Point, unsigned) override { m_log.push_back(m_name + " down"); }
  void OnLButtonUp(os::Point p, unsigned) override {
    m_log.push_back(m_name + " up " + std::to_string(p.x) + "," + std::to_string(p.y));
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

TEST(OffscreenPointer, PressKeepsEventsOnItsWindowUntilTheRelease) {
  os::offscreen::Reset();
  std::vector<std::string> log;
  Logger top(log, "top");
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 200, 100)));
  top.Show();
  Logger a(log, "a");
  Logger b(log, "b");
  ASSERT_TRUE(a.CreateChild(top, os::Rect::FromXYWH(0, 0, 50, 50), 1));
  ASSERT_TRUE(b.CreateChild(top, os::Rect::FromXYWH(100, 0, 50, 50), 2));

  os::offscreen::MoveMouse({10, 10});
  os::offscreen::PressLeft();
  os::offscreen::MoveMouse({110, 10});
  os::offscreen::ReleaseLeft();
  os::offscreen::MoveMouse({111, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"a move", "a down", "a move", "a up 110,10", "b move"}));
}

}  // namespace
