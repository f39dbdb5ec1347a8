// The windowing layer's contract: geometry, visibility, text, the parent/child and owner
// structure, key pre-translation and pictures, the same in both implementations. The GTK
// build skips where no display can be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "os/application.h"
#include "os/browser.h"
#include "os/canvas.h"
#include "os/check_box.h"
#include "os/child_process.h"
#include "os/font_metrics.h"
#include "os/timer.h"
#include "os/picture.h"
#include "os/window.h"
#if LC_LAYER_OFFSCREEN
#include "os/offscreen.h"
#include "os/offscreen_browser.h"
#else
#include "e2e/child_process.h"
#include "e2e/x_display.h"
#endif

namespace {

// Lets the layer's clock run for ms milliseconds: the real main loop, or the offscreen
// layer's simulated clock. Returns early once `done` says so.
void RunClock(unsigned ms, const std::function<bool()>& done) {
#if LC_LAYER_OFFSCREEN
  // The clock moves in steps of 10, so a wait of 25 runs for 30. `done` is asked before each step,
  // and nothing runs when it already holds.
  for (unsigned t = 0; t < ms && !done(); t += 10) {
    os::ProcessPendingEvents();
    os::offscreen::AdvanceTime(10);
  }
#else
  // The guard ends the wait after ms even if `done` never holds. Unlike the offscreen branch, the
  // loop is entered even when `done` holds from the start, and the first poll then ends it.
  os::NestedLoop loop;
  os::Timer guard;
  guard.Start(ms, [&] { loop.Quit(); });
  os::Timer poll;
  poll.Start(5, [&] {
    if (done()) loop.Quit();
  });
  loop.Run();
#endif
}

// Runs the GUI thread's events until `done`, on real time: a child process is real in
// both layers. False when it never holds.
bool RunUntil(const std::function<bool()>& done) {
#if LC_LAYER_OFFSCREEN
  // Simulated time would run past a child that needs real time to work, so this branch reads the
  // steady clock and sleeps between rounds. The limit of 30 seconds equals the 30000 ms of the
  // other branch.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    os::ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
#else
  RunClock(30000, done);
#endif
  // Asked once more, because the loop above ends in the same way on success and on timeout.
  return done();
}

// Another program's window over the screen rectangle while the object lives: a
// simulated one offscreen, xlogo (another X client) in GTK.
class OtherProgramWindow {
 public:
  // A constructor cannot return failure, so the outcome is kept for Shown(), which a test has to
  // check before relying on the cover.
  explicit OtherProgramWindow(const os::Rect& rect) {
#if LC_LAYER_OFFSCREEN
    os::offscreen::CoverWithOtherProgram(rect);
    m_shown = true;
#else
    using namespace std::chrono_literals;
    // X geometry text is width, height, left, top: a 200 by 100 rectangle at 950,100 becomes
    // "200x100+950+100".
    const std::string geometry = std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()) + "+" +
                                 std::to_string(rect.left) + "+" + std::to_string(rect.top);
    // Starting the process is not enough: the window appears some time later, so its title is
    // awaited for up to 30 seconds.
    m_shown = m_process.Start({"xlogo", "-title", "lc-contract-other", "-geometry", geometry}) &&
              e2e::WaitForWindow("^lc-contract-other$", 30s).has_value();
#endif
  }
  ~OtherProgramWindow() {
#if LC_LAYER_OFFSCREEN
    os::offscreen::RemoveOtherPrograms();
#endif
  }
  // Offscreen, each destructor takes the simulated cover away, so a dying copy would uncover the
  // windows under an original still in use.
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  bool Shown() const { return m_shown; }

 private:
  bool m_shown = false;
#if !LC_LAYER_OFFSCREEN
  e2e::ChildProcess m_process;
#endif
};

// Starts the toolkit once for the whole suite and skips a test when that failed. Nothing here ends
// or restarts it between tests, so a test that calls EndToolkit has to call StartToolkit again
// before it finishes, or the tests after it run without a toolkit.
class LayerContract : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_ready = StartToolkit(); }
  static bool StartToolkit() {
    // Static, so that pointers the toolkit may hold stay valid after the return and over the later
    // starts made by the tests at the end.
    static int argc = 1;
    static char name[] = "layer_contract";
    static char* args[] = {name, nullptr};
    static char** argv = args;
    return os::InitToolkit(argc, argv);
  }
  void SetUp() override {
    if (!s_ready) GTEST_SKIP() << "no display for the " << LC_LAYER_NAME << " layer";
  }
  static bool s_ready;
};
bool LayerContract::s_ready = false;

// Writes each callback down as text, so that one comparison checks order, count and arguments
// together. keyRoute is the answer given to key pre-translation; a test changes it to stop the
// walk at this window.
class Recorder : public os::Window {
 public:
  std::vector<std::string> events;
  os::KeyRoute keyRoute = os::KeyRoute::PassOn;
  void OnMove(os::Point p) override { events.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y)); }
  void OnSize(os::Size s) override { events.push_back("size " + std::to_string(s.cx) + "x" + std::to_string(s.cy)); }
  void OnCommand(int id) override { events.push_back("command " + std::to_string(id)); }
  os::KeyRoute PreTranslateKeyDown(const os::KeyEvent& key) override {
    events.push_back("pre " + std::to_string(key.vk));
    return keyRoute;
  }
};

// A control drawing its left half in a colour and its right half in black.
class HalfBlackControl : public os::Window {
 public:
  void OnPaint(os::Canvas& canvas) override {
    // Black is the key colour of the window this control is tested in, so its right half counts as
    // clear there. At a width of 40 the colours meet at x = 20.
    const os::Rect r = GetClientRect();
    canvas.FillRect({0, 0, r.Width() / 2, r.Height()}, os::Rgb(200, 30, 30));
    canvas.FillRect({r.Width() / 2, 0, r.Width(), r.Height()}, os::Rgb(0, 0, 0));
  }
};

TEST_F(LayerContract, TopLevelKeepsItsRectangleTextAndVisibility) {
  Recorder w;
  ASSERT_TRUE(w.CreateTopLevel(nullptr, os::Rect::FromXYWH(40, 30, 320, 200)));
  EXPECT_EQ(w.GetScreenRect(), os::Rect::FromXYWH(40, 30, 320, 200));
  // The client area has the full size of the window, so a top-level rectangle counts no frame or
  // title bar.
  EXPECT_EQ(w.GetClientRect(), os::Rect::FromXYWH(0, 0, 320, 200));
  EXPECT_FALSE(w.IsVisible()) << "a new top-level window stays hidden until shown";
  w.Show();
  EXPECT_TRUE(w.IsVisible());
  // Chinese characters and brackets check that the text comes back byte for byte as UTF-8.
  w.SetText("神域传说 [双线12服]");
  EXPECT_EQ(w.GetText(), "神域传说 [双线12服]");
  w.Hide();
  EXPECT_FALSE(w.IsVisible());
}

TEST_F(LayerContract, SetRectReportsMoveAndSizeOnlyWhenTheyChange) {
  Recorder w;
  ASSERT_TRUE(w.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 100, 100)));
  // The first call changes only the position and the second only the size. The exact list of two
  // events therefore shows that the unchanged half is not reported, that creating the window
  // reports nothing, and that the events arrive during the call, since no loop runs here.
  w.SetRect(os::Rect::FromXYWH(10, 20, 100, 100));
  w.SetRect(os::Rect::FromXYWH(10, 20, 150, 90));
  EXPECT_EQ(w.events, (std::vector<std::string>{"move 10,20", "size 150x90"}));
  EXPECT_EQ(w.GetRect(), os::Rect::FromXYWH(10, 20, 150, 90));
}

TEST_F(LayerContract, ChildrenSitInParentCoordinatesAndAreFoundById) {
  Recorder top;
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(100, 50, 300, 200)));
  os::Window child;
  ASSERT_TRUE(child.CreateChild(top, os::Rect::FromXYWH(10, 20, 30, 40), 185));
  EXPECT_EQ(child.GetRect(), os::Rect::FromXYWH(10, 20, 30, 40));
  // The parent's origin plus the child's offset: 100 + 10 and 50 + 20 give 110,70.
  EXPECT_EQ(child.GetScreenRect(), os::Rect::FromXYWH(110, 70, 30, 40));
  EXPECT_EQ(top.GetChild(185), &child);
  EXPECT_EQ(top.GetChild(186), nullptr);
  // The command carries the child's id and has to reach the parent within the call, as no events
  // are run before the check.
  child.NotifyParentCommand();
  EXPECT_EQ(top.events.back(), "command 185");
  child.Destroy();
  EXPECT_EQ(top.GetChild(185), nullptr);
}

TEST_F(LayerContract, DestroyingTheParentDestroysItsChildren) {
  // Held by pointer so that the parent can end before the child object, the reverse of what two
  // locals in this order would do.
  auto top = std::make_unique<Recorder>();
  ASSERT_TRUE(top->CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 50, 50)));
  os::Window child;
  ASSERT_TRUE(child.CreateChild(*top, os::Rect::FromXYWH(0, 0, 10, 10), 1));
  // Only the child's window goes with the parent. The child object lives on, so it has to answer
  // as not created and hold no link to the parent that is gone.
  top.reset();
  EXPECT_FALSE(child.IsCreated());
  EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(LayerContract, PreTranslationWalksFromChildThroughParentToOwner) {
  Recorder owner;
  ASSERT_TRUE(owner.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 200, 200)));
  Recorder dialog;
  // The dialog is tied to the owner by ownership, while the control below is a child of the
  // dialog, so the walk has to cross both kinds of link.
  ASSERT_TRUE(dialog.CreateTopLevel(&owner, os::Rect::FromXYWH(0, 0, 200, 200)));
  Recorder control;
  ASSERT_TRUE(control.CreateChild(dialog, os::Rect::FromXYWH(0, 0, 20, 20), 7));

  // All three recorders pass the key on, so the walk visits each and itself returns PassOn. The
  // Return key has code 13, hence "pre 13".
  EXPECT_EQ(control.WalkPreTranslate({os::vk::Return}), os::KeyRoute::PassOn);
  EXPECT_EQ(control.events.back(), "pre 13");
  EXPECT_EQ(dialog.events.back(), "pre 13");
  EXPECT_EQ(owner.events.back(), "pre 13");

  // Taken or given to the focused control by the dialog, the key never reaches its owner.
  for (const os::KeyRoute route : {os::KeyRoute::Taken, os::KeyRoute::ToFocusedControl}) {
    // Only the dialog's answer changes. The control still passes the key on, so the walk gets as
    // far as the dialog and its answer becomes the result.
    dialog.keyRoute = route;
    owner.events.clear();
    EXPECT_EQ(control.WalkPreTranslate({os::vk::F1}), route);
    EXPECT_TRUE(owner.events.empty());
  }
}

TEST_F(LayerContract, PicturesCutAndCopyPixelsUnchanged) {
  auto sheet = os::Picture::Create(4, 4);
  ASSERT_TRUE(sheet);
  {
    os::Canvas canvas(*sheet);
    canvas.FillRect(os::Rect::FromXYWH(2, 2, 2, 2), os::Rgb(200, 10, 20));
  }
  // The cut asks for columns and rows 2 to 4 of a sheet that ends at 3, so the last column and row
  // of the piece have no source. The filled square lands at 0,0 of the piece.
  auto piece = sheet->Cut(2, 2, 3, 3);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->Width(), 3);
  // The value reads alpha, red, green, blue: FF for opaque, then 200, 10 and 20 as C8, 0A and 14.
  EXPECT_EQ(piece->StraightPixelAt(0, 0), 0xFFC80A14u);
  EXPECT_EQ(piece->PixelAt(2, 2), 0u) << "outside the source comes out transparent";
  EXPECT_EQ(sheet->PixelAt(0, 0), 0u) << "cutting leaves the source unchanged";

  auto target = os::Picture::Create(6, 6);
  os::Canvas canvas(*target);
  // The rectangle starts at 1,1 and runs past the edge of the 6 by 6 target, so this also covers
  // drawing that has to be clipped. Pixel 0,0 of the piece lands at 1,1.
  canvas.CopyPicture(*piece, os::Rect::FromXYWH(1, 1, 6, 6), true);
  EXPECT_EQ(target->PixelAt(0, 0), 0u) << "nothing is drawn outside the rectangle";
  EXPECT_EQ(target->StraightPixelAt(1, 1), 0xFFC80A14u);
}

TEST_F(LayerContract, OwnedWindowsStayAboveTheirOwner) {
  Recorder owner;
  Recorder owned;
  // Both windows share one rectangle, 300 to 420 across and 200 to 280 down, so the point 350,240
  // is answered by whichever is on top.
  const os::Rect rect = os::Rect::FromXYWH(300, 200, 120, 80);
  ASSERT_TRUE(owner.CreateTopLevel(nullptr, rect));
  ASSERT_TRUE(owned.CreateTopLevel(&owner, rect));
  owned.Show();
  // An owned window is mapped only once its owner is (a window manager ignores a
  // transient-for naming a window it does not manage yet).
  RunClock(200, [] { return false; });
  // The condition of the wait above never holds, so the full 200 ms pass and a window that
  // appeared late would be noticed here.
  EXPECT_FALSE(owned.IsVisible());
  owner.Show();  // shown last, and still below
  RunClock(5000, [&] { return owned.IsVisible(); });
  EXPECT_TRUE(owned.IsVisible());
  EXPECT_EQ(os::Window::FromScreenPoint({350, 240}), &owned);
  // Raising the owner must not put it over the window it owns.
  owner.Raise();
  EXPECT_EQ(os::Window::FromScreenPoint({350, 240}), &owned);
}

TEST_F(LayerContract, ClearPixelsAndKeyedBackgroundsLetThePointerThrough) {
  Recorder below;
  ASSERT_TRUE(below.CreateTopLevel(nullptr, os::Rect::FromXYWH(500, 300, 300, 200)));
  below.Show();
  os::TopLevelStyle translucent;
  translucent.translucent = true;

  // A picture clear in its left half.
  Recorder shaped;
  ASSERT_TRUE(shaped.CreateTopLevel(nullptr, os::Rect::FromXYWH(520, 320, 100, 100), translucent));
  auto picture = os::Picture::Create(100, 100);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({50, 0, 100, 100}, os::Rgb(10, 20, 30));
  }
  shaped.SetShapePicture(*picture);
  shaped.Show();
  // The shaped window starts at 520,320, so this point is pixel 10,10 of the picture, in the clear
  // half, and the next is pixel 70,10, in the drawn half.
  EXPECT_EQ(os::Window::FromScreenPoint({530, 330}), &below);
  EXPECT_EQ(os::Window::FromScreenPoint({590, 330}), &shaped);

  // A keyed window: its background lets through, and so do the pixels of the key colour
  // its children draw, and children that draw nothing; the rest of a child takes it.
  Recorder keyed;
  ASSERT_TRUE(keyed.CreateTopLevel(nullptr, os::Rect::FromXYWH(650, 320, 100, 100), translucent));
  // The key is black, the colour HalfBlackControl uses for its right half.
  keyed.SetColourKey(os::Rgb(0, 0, 0));
  HalfBlackControl control;
  ASSERT_TRUE(control.CreateChild(keyed, os::Rect::FromXYWH(10, 10, 40, 20), 201));
  keyed.Show();
  // Waits until the expected window answers, then asks again and returns what is really there, so
  // that a timeout shows the wrong window in the failure instead of just false.
  const auto found = [](os::Point p, os::Window* expected) {
    RunClock(3000, [&] { return os::Window::FromScreenPoint(p) == expected; });  // drawn, then keyed
    return os::Window::FromScreenPoint(p);
  };
  // The control covers 660 to 700 across and 330 to 350 down, its colours meeting at 680. So 665
  // hits the red half and 685 the black half, while 700,380 lies on the bare background of the
  // keyed window.
  EXPECT_EQ(found({665, 335}, &control), &control);
  EXPECT_EQ(found({685, 335}, &below), &below) << "the control's black half lets through";
  EXPECT_EQ(found({700, 380}, &below), &below);
  // With redraw off the control draws nothing, so the point in its red half that it took before
  // now goes to the window beneath.
  control.SetRedraw(false);
  EXPECT_EQ(found({665, 335}, &below), &below);
}

TEST_F(LayerContract, AnotherProgramsWindowAboveOursHidesWhatItCovers) {
  Recorder top;
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(900, 100, 300, 200)));
  Recorder control;
  ASSERT_TRUE(control.CreateChild(top, os::Rect::FromXYWH(10, 10, 100, 40), 5));
  top.Show();
  // Asked before the cover exists, so that the later nullptr at the same point can only come from
  // the cover.
  EXPECT_EQ(os::Window::FromScreenPoint({960, 120}), &control);
  // Our window spans 900 to 1200 by 100 to 300, the control 910 to 1010 by 110 to 150 and the
  // cover 950 to 1150 by 100 to 200. The points below lie on both sides of the cover's edges.
  const OtherProgramWindow other(os::Rect::FromXYWH(950, 100, 200, 100));
  ASSERT_TRUE(other.Shown()) << "the other program's window never showed";
  EXPECT_EQ(os::Window::FromScreenPoint({920, 120}), &control) << "the control's uncovered part";
  // A covered point gives nullptr, not the window of ours underneath: a click there would belong
  // to the other program.
  EXPECT_EQ(os::Window::FromScreenPoint({960, 120}), nullptr) << "the control under the other window";
  EXPECT_EQ(os::Window::FromScreenPoint({1100, 150}), nullptr) << "our window under the other window";
  EXPECT_EQ(os::Window::FromScreenPoint({1100, 250}), &top) << "our window below it";
}

TEST_F(LayerContract, TimersTickOnTheGuiThreadUntilStoppedEvenFromTheirOwnTick) {
  os::Timer timer;
  int ticks = 0;
  timer.Start(20, [&] {
    // The timer is stopped while its own callback runs, and no fourth tick may follow.
    if (++ticks == 3) timer.Stop();
  });
  EXPECT_TRUE(timer.IsRunning());
  // Three ticks need about 60 ms; the longer limit only leaves room for a slow machine and is not
  // waited out.
  RunClock(2000, [&] { return ticks >= 3; });
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.IsRunning());
  // A stopped timer stays quiet: a second timer proves the clock went on.
  os::Timer marker;
  int markerTicks = 0;
  marker.Start(20, [&] { ++markerTicks; });
  RunClock(2000, [&] { return markerTicks >= 2; });
  EXPECT_GE(markerTicks, 2);
  EXPECT_EQ(ticks, 3);
}

// A child's input and output are driven from the main loop: what is written reaches it
// (more than a pipe holds at once), what it writes comes back, its end is reported, and
// Stop reaps it.
TEST_F(LayerContract, AChildsPipesAreDrivenFromTheMainLoop) {
  // Start puts the reason for a failure here; the checks below print it.
  std::string why;
  os::ChildProcess cat;
  std::string output;
  bool bCatEnded = false;
  ASSERT_TRUE(cat.Start(
      "/bin/cat", [&](std::string_view bytes) { output += bytes; }, [&] { bCatEnded = true; }, why))
      << why;
  std::string text;
  // Running numbers make the pieces of the text differ, so lost, doubled or swapped blocks show in
  // the comparison. 300000 bytes are well above the usual 64 KiB of a Linux pipe.
  for (int n = 0; text.size() < 300000; ++n) text += std::to_string(n) + ",";
  cat.Write(text);
  // Waits for the size only. Wrong bytes of the right length then fail in the comparison at once
  // instead of using up the 30 seconds.
  EXPECT_TRUE(RunUntil([&] { return output.size() >= text.size(); }));
  EXPECT_EQ(output, text);
  // cat runs until its input closes, so an end reported before Stop would be false.
  EXPECT_FALSE(bCatEnded);
  // Read before Stop, as the number is needed once the process is gone.
  const pid_t pid = cat.Pid();
  cat.Stop();
  EXPECT_FALSE(cat.IsRunning());
  // A child that has ended but was not waited for keeps its /proc entry, so the missing entry
  // shows that Stop collected it.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid))) << "reaped, not left a zombie";

  os::ChildProcess quitter;
  bool bQuitterEnded = false;
  // The program writes nothing, so it gets no output handler, only the one for its end.
  ASSERT_TRUE(quitter.Start("/bin/true", nullptr, [&] { bQuitterEnded = true; }, why)) << why;
  EXPECT_TRUE(RunUntil([&] { return bQuitterEnded; })) << "a child that ends is reported";

  os::ChildProcess missing;
  // A program that does not exist has to fail in Start itself, with a reason, rather than start
  // and report an end later.
  EXPECT_FALSE(missing.Start("/nonexistent/program", nullptr, nullptr, why));
  EXPECT_NE(why.find("cannot start"), std::string::npos) << why;
}

TEST_F(LayerContract, AModalRunCanLeaveTheWindowForItselfToShow) {
  Recorder w;
  ASSERT_TRUE(w.CreateTopLevel(nullptr, os::Rect::FromXYWH(60, 40, 200, 120)));
  bool hiddenWhileRunning = false;
  bool shownLater = false;
  os::Timer show;
  // Fires inside RunModal, which shows that the nested loop serves timers. It stops itself first
  // so that the body runs once, and it keeps what it sees in flags that are checked after the
  // modal run.
  show.Start(20, [&] {
    show.Stop();
    hiddenWhileRunning = w.IsModalRunning() && !w.IsVisible();
    w.Show();
    shownLater = w.IsVisible();
    w.EndModal(7);
  });
#if LC_LAYER_OFFSCREEN
  // Offscreen time moves only when advanced, and RunModal does not return until EndModal is
  // called. The hook therefore advances the 20 ms the timer needs from inside the nested loop.
  os::offscreen::OnNestedLoop([] { os::offscreen::AdvanceTime(20); });
#endif
  // Passing false leaves the window hidden, and the result is the 7 given to EndModal.
  EXPECT_EQ(w.RunModal(false), 7);
  EXPECT_TRUE(hiddenWhileRunning);
  EXPECT_TRUE(shownLater);
}

TEST_F(LayerContract, WindowsKeepTheirCursorAndAHiddenWindowItsNewRectangle) {
  Recorder w;
  ASSERT_TRUE(w.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 100, 100)));
  EXPECT_EQ(w.GetCursor(), os::CursorShape::Arrow);
  w.SetCursor(os::CursorShape::SizeNWSE);
  EXPECT_EQ(w.GetCursor(), os::CursorShape::SizeNWSE);
  // Set before the window was ever shown; the first Show has to use this rectangle, not the one
  // from creation.
  w.SetRect(os::Rect::FromXYWH(30, 40, 300, 200));
  w.Show();
  EXPECT_EQ(w.GetScreenRect(), os::Rect::FromXYWH(30, 40, 300, 200));
  w.Hide();
  // Entering and leaving full screen while hidden must neither leave the screen's size behind nor
  // override the rectangle set afterwards.
  w.SetFullScreen(true);
  EXPECT_TRUE(w.IsFullScreen());
  w.SetFullScreen(false);
  w.SetRect(os::Rect::FromXYWH(50, 60, 320, 210));
  w.Show();
  EXPECT_EQ(w.GetScreenRect(), os::Rect::FromXYWH(50, 60, 320, 210));
}

TEST_F(LayerContract, ACheckBoxTogglesOnAClickInsideAndTellsItsParent) {
  Recorder top;
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 100, 100)));
  os::CheckBox box;
  ASSERT_TRUE(box.CreateChild(top, os::Rect::FromXYWH(10, 10, 14, 14), 197));
  // The handlers are called directly with points relative to the box, so no real pointer is needed
  // and the new state can be checked at once.
  box.OnLButtonDown({5, 5}, os::mk::LButton);
  box.OnLButtonUp({5, 5}, 0);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(top.events.back(), "command 197");
  top.events.clear();
  box.OnLButtonDown({5, 5}, os::mk::LButton);
  // The box is 14 wide, so x = 40 is outside it: the press began inside, but both the state and
  // the parent stay untouched.
  box.OnLButtonUp({40, 5}, 0);  // released away: no click
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(top.events.empty());
  box.OnLButtonDown({5, 5}, os::mk::LButton);
  box.OnLButtonUp({5, 5}, 0);
  EXPECT_FALSE(box.IsChecked());
  // Both states are painted into pictures of their own and compared at 5,9, a point the tick
  // passes through. A tick drawn elsewhere would need another point here.
  auto ticked = os::Picture::Create(14, 14);
  box.SetChecked(true);
  {
    os::Canvas canvas(*ticked);
    box.OnPaint(canvas);
  }
  auto empty = os::Picture::Create(14, 14);
  box.SetChecked(false);
  {
    os::Canvas canvas(*empty);
    box.OnPaint(canvas);
  }
  EXPECT_NE(ticked->PixelAt(5, 9), empty->PixelAt(5, 9)) << "the tick shows";
}

TEST_F(LayerContract, ShowingATopLevelWindowBringsItToTheFront) {
  Recorder first;
  Recorder second;
  const os::Rect rect = os::Rect::FromXYWH(700, 500, 120, 80);
  ASSERT_TRUE(first.CreateTopLevel(nullptr, rect));
  ASSERT_TRUE(second.CreateTopLevel(nullptr, rect));
  first.Show();
  second.Show();
  EXPECT_EQ(os::Window::FromScreenPoint({740, 540}), &second);
  // The first window lies beneath the second by now, so coming back on top shows that Show raises
  // it instead of restoring its old place.
  first.Hide();
  first.Show();
  EXPECT_EQ(os::Window::FromScreenPoint({740, 540}), &first);
}

TEST_F(LayerContract, ChildrenSitOnTopLevelWindowsOnly) {
  Recorder top;
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 100, 100)));
  os::Window child;
  ASSERT_TRUE(child.CreateChild(top, os::Rect::FromXYWH(0, 0, 50, 50), 1));
  os::Window grandchild;
  // Windows nest one level deep. The refused call has to leave no trace: the grandchild stays
  // uncreated and the child's list stays empty.
  EXPECT_FALSE(grandchild.CreateChild(child, os::Rect::FromXYWH(0, 0, 10, 10), 2));
  EXPECT_FALSE(grandchild.IsCreated());
  EXPECT_EQ(child.GetChildren().size(), 0u);
}

TEST_F(LayerContract, TheWidestCharacterIsAtLeastAsWideAsAnyDrawnOne) {
  auto picture = os::Picture::Create(10, 10);
  os::Canvas canvas(*picture);
  // Bold letters may be wider than regular ones, so each weight is measured against its own
  // maximum.
  for (bool bold : {false, true}) {
    os::Font font = os::Font::Gui();
    font.bold = bold;
    const int widest = os::MaxCharWidth(font);
    // Wide Latin letters, a Chinese character and a narrow letter: the maximum has to hold across
    // scripts, not just for Latin.
    for (const char* c : {"W", "M", "客", "i"}) EXPECT_GE(widest, canvas.MeasureText(c, font).cx) << c;
    // Not the width of a whole line of them.
    EXPECT_LT(widest, canvas.MeasureText("WWWWWWWWWW", font).cx);
  }
  os::Font big = os::Font::Gui();
  big.pixelSize = 40;
  EXPECT_GT(os::MaxCharWidth(big), os::MaxCharWidth(os::Font::Gui())) << "follows the size";
}

// A browser's owner that keeps the last top-level document completed in it.
class BrowserOwner : public Recorder, public os::BrowserEvents {
 public:
  os::BrowserDocument completed;
  void OnDocumentComplete(int, const os::BrowserDocument& document) override {
    // Frames report their documents here too; without this check one of them could replace the
    // page the tests call into.
    if (document.top) completed = document;
  }
};

// A top-level page whose script has one function, `echo`, loaded in the browser; its
// document once completed (invalid when it never completes).
os::BrowserDocument LoadEchoPage(os::BrowserControl& browser, const BrowserOwner& owner) {
#if LC_LAYER_OFFSCREEN
  // Nothing is loaded offscreen: the document is made by hand and completed with a table of its
  // functions. This echo ignores its argument and returns an empty result, so tests that run in
  // both layers can compare only the status.
  const os::BrowserDocument page = os::offscreen::MakeDocument(browser, 1, true, "http://127.0.0.1:1/echo.html");
  os::offscreen::CompleteDocument(page, {{"echo", [](const std::vector<std::string>&) {
                                           return os::ScriptCallResult{os::ScriptCallStatus::Ok, {}};
                                         }}});
#else
  // The process id keeps test programs running side by side from sharing the file.
  const auto file = std::filesystem::temp_directory_path() / ("lc-contract-echo-" + std::to_string(getpid()) + ".html");
  // The unnamed stream is destroyed at the end of the statement, so the page is written and closed
  // before the browser opens it.
  std::ofstream(file) << "<html><body><script>function echo(text) { return text; }</script></body></html>";
  const std::string url = "file://" + file.string();
  browser.Navigate(url);
  // Waits for this very address, so that another document completing earlier does not end the
  // wait.
  RunClock(30000, [&] { return owner.completed.url == url; });
  std::filesystem::remove(file);
#endif
  return owner.completed;
}

TEST_F(LayerContract, PageFunctionsAnswerLaterThroughTheMainLoopInTheOrderCalled) {
  BrowserOwner top;
  ASSERT_TRUE(top.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 200, 150)));
  os::BrowserControl browser;
  os::BrowserOptions bridge;
  bridge.scriptBridge = true;
  ASSERT_TRUE(browser.CreateBrowser(top, os::Rect::FromXYWH(0, 0, 200, 150), 170, true, bridge));
  const os::BrowserDocument page = LoadEchoPage(browser, top);
  ASSERT_TRUE(page.IsValid()) << "the page never completed";

  std::vector<os::ScriptCallStatus> answers;
  const auto keep = [&](const os::ScriptCallResult& result) { answers.push_back(result.status); };
  browser.CallFunction(page, "echo", {"1"}, keep);
  // The missing function stands between two good calls. Were its failure answered at once, it
  // would come first; the expected order Ok, NoFunction, Ok shows that it waits its turn.
  browser.CallFunction(page, "noSuchFunction", {}, keep);
  browser.CallFunction(page, "echo", {"2"}, keep);
  EXPECT_TRUE(answers.empty()) << "answered during the call";
  RunClock(10000, [&] { return answers.size() == 3; });
  EXPECT_EQ(answers, (std::vector<os::ScriptCallStatus>{os::ScriptCallStatus::Ok, os::ScriptCallStatus::NoFunction,
                                                        os::ScriptCallStatus::Ok}));
}

// The end of the toolkit with what a run may leave behind: each case ends the layer,
// destroys what was left, starts the layer again and checks it works as new.

TEST_F(LayerContract, AWindowLeftOpenAtTheEndIsDestroyedSafelyAndALaterStartIsFresh) {
  const os::Rect rect = os::Rect::FromXYWH(300, 200, 120, 80);
  auto left = std::make_unique<Recorder>();
  ASSERT_TRUE(left->CreateTopLevel(nullptr, rect));
  os::Window child;
  ASSERT_TRUE(child.CreateChild(*left, os::Rect::FromXYWH(0, 0, 20, 20), 3));
  left->Show();
  RunClock(5000, [&] { return left->IsVisible(); });
  // The toolkit ends while a shown window and its child still exist.
  os::EndToolkit();
  // Destroying the window has to work without a running toolkit and still take the child with it.
  left.reset();
  EXPECT_FALSE(child.IsCreated());
  ASSERT_TRUE(StartToolkit());

  Recorder fresh;
  // Uses the rectangle of the window left behind, so a remnant of that one would answer at 350,240
  // instead.
  ASSERT_TRUE(fresh.CreateTopLevel(nullptr, rect));
  fresh.Show();
  RunClock(5000, [&] { return fresh.IsVisible(); });
  EXPECT_EQ(os::Window::FromScreenPoint({350, 240}), &fresh);
}

TEST_F(LayerContract, ABrowserLeftOpenAtTheEndAnswersUntilDestroyedAndALaterOneStartsAfresh) {
  os::BrowserOptions bridge;
  bridge.scriptBridge = true;
  auto top = std::make_unique<BrowserOwner>();
  ASSERT_TRUE(top->CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 200, 150)));
  auto browser = std::make_unique<os::BrowserControl>();
  ASSERT_TRUE(browser->CreateBrowser(*top, os::Rect::FromXYWH(0, 0, 200, 150), 170, true, bridge));
  const os::BrowserDocument page = LoadEchoPage(*browser, *top);
  ASSERT_TRUE(page.IsValid()) << "the page never completed";
  os::EndToolkit();

  std::vector<os::ScriptCallStatus> answers;
  // Called after EndToolkit: as long as the browser object lives, its page has to go on answering.
  browser->CallFunction(page, "echo", {"1"}, [&](const os::ScriptCallResult& r) { answers.push_back(r.status); });
  RunClock(10000, [&] { return !answers.empty(); });
  EXPECT_EQ(answers, std::vector<os::ScriptCallStatus>{os::ScriptCallStatus::Ok});
  // The browser goes before the window that holds it, and both before the restart, so nothing of
  // the first run is alive when the toolkit starts again.
  browser.reset();
  top.reset();
  ASSERT_TRUE(StartToolkit());

  BrowserOwner again;
  ASSERT_TRUE(again.CreateTopLevel(nullptr, os::Rect::FromXYWH(0, 0, 200, 150)));
  os::BrowserControl fresh;
  ASSERT_TRUE(fresh.CreateBrowser(again, os::Rect::FromXYWH(0, 0, 200, 150), 171, true, bridge));
  const os::BrowserDocument later = LoadEchoPage(fresh, again);
  ASSERT_TRUE(later.IsValid()) << "a page never completed after the layer started again";
  // Without this the old answer would end the next wait at once and pass for the new one.
  answers.clear();
  fresh.CallFunction(later, "echo", {"2"}, [&](const os::ScriptCallResult& r) { answers.push_back(r.status); });
  RunClock(10000, [&] { return !answers.empty(); });
  EXPECT_EQ(answers, std::vector<os::ScriptCallStatus>{os::ScriptCallStatus::Ok});
}

TEST_F(LayerContract, ATerminateRequestAfterALaterStartReachesItsHandlerOnce) {
  int before = 0;
  // Registered in the first run only. Its count has to stay 0, which shows that the handler did
  // not outlive the restart.
  os::OnTerminateRequest([&] { ++before; });
  os::EndToolkit();
  ASSERT_TRUE(StartToolkit());
  int after = 0;
  os::OnTerminateRequest([&] { ++after; });
#if LC_LAYER_OFFSCREEN
  os::offscreen::RequestTerminate();
#else
  // Sends the signal to the test program itself. Only the handling set up by the layer keeps it
  // from ending the process.
  std::raise(SIGTERM);
#endif
  RunUntil([&] { return after > 0; });
  // The wait stops at the first call, so a few more rounds give an unwanted second one the chance
  // to show.
  for (int i = 0; i < 10; ++i) os::ProcessPendingEvents();
  // The handler refers to the local counter, so it has to be removed before the test returns.
  os::OnTerminateRequest(nullptr);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 1);
}

}  // namespace
