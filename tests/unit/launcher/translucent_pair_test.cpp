// The translucent pair on the offscreen layer: geometry, the move loop with its clamp,
// click-through, closing.
#include <gtest/gtest.h>

#include "launcher/standard_dialog.h"
#include "launcher/translucent_dialog.h"
#include "os/application.h"
#include "os/offscreen.h"

namespace {

using namespace os::offscreen;

// 300 x 200, opaque except a fully transparent column band at x < 20.
std::unique_ptr<os::Picture> MakePicture() {
  auto picture = os::Picture::Create(300, 200);
  os::Canvas canvas(*picture);
  canvas.FillRect({20, 0, 300, 200}, os::Rgb(10, 120, 200));
  return picture;
}

// Its right quarter is black, the front window's key colour.
class Control : public os::Window {
 public:
  int presses = 0;
  void OnLButtonDown(os::Point, unsigned) override { ++presses; }
  void OnPaint(os::Canvas& canvas) override {
    canvas.FillRect({0, 0, 60, 30}, os::Rgb(200, 30, 30));
    canvas.FillRect({60, 0, 80, 30}, os::Rgb(0, 0, 0));
  }
};

class TestStandardDlg : public CStandardDialog {
 public:
  TestStandardDlg() : CStandardDialog(os::Rgb(0, 0, 0)) {}
  Control control;
  bool OnInitDialog() override {
    CStandardDialog::OnInitDialog();
    control.CreateChild(*this, os::Rect::FromXYWH(100, 50, 80, 30), 201);
    return true;
  }
  using CStandardDialog::OnCancel;
  using CStandardDialog::OnOK;
};

class TestPair : public CTranslucentDialog {
 public:
  TestPair() : CTranslucentDialog(MakePicture()) {}
  int initChildrenCalls = 0;
  bool hadCompanionAtInit = false;
  std::unique_ptr<CStandardDialog> CreateStandardDialog() override {
    auto dlg = std::make_unique<TestStandardDlg>();
    dlg->SetTranslucentDialog(this);
    return dlg;
  }
  void InitChildren() override {
    ++initChildrenCalls;
    hadCompanionAtInit = GetStandardDialog() && GetStandardDialog()->IsCreated();
  }
  TestStandardDlg& Front() { return *static_cast<TestStandardDlg*>(GetStandardDialog()); }
};

class TranslucentPair : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Runs the pair; `during` drives it while its modal loop runs.
  // Runs the pair; fails the test when its modal loop never ran or it could not be made.
  int Run(TestPair& pair, std::function<void()> during) {
    bool ran = false;
    OnNestedLoop([&] {
      ran = true;
      if (during) during();
    });
    const int result = pair.DoModal();
    EXPECT_TRUE(ran) << "the pair's modal loop never ran";
    EXPECT_NE(result, -1) << "the pair could not be made";
    return result;
  }
};

TEST_F(TranslucentPair, OpensCentredOnTheWorkAreaWithBothWindowsOnThePicturesRectangle) {
  SetWorkArea({100, 40, 1600, 860});
  TestPair pair;
  Run(pair, [&] {
    const os::Rect expected = os::Rect::FromXYWH(100 + 600, 40 + 310, 300, 200);
    EXPECT_EQ(pair.GetScreenRect(), expected);
    EXPECT_EQ(pair.Front().GetScreenRect(), expected);
    EXPECT_TRUE(pair.IsVisible());
    EXPECT_TRUE(pair.Front().IsVisible());
    // The front window stays above its owner, though the back one was shown last.
    const auto tops = TopLevelWindows();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0], &pair);
    EXPECT_EQ(tops[1], &pair.Front());
  });
  EXPECT_EQ(pair.initChildrenCalls, 1);
  EXPECT_TRUE(pair.hadCompanionAtInit);
}

TEST_F(TranslucentPair, ShowsThePictureAndLetsClicksThroughItsTransparentPixels) {
  TestPair pair;
  Run(pair, [&] {
    const os::Rect r = pair.GetScreenRect();
    auto shown = Render(pair);
    EXPECT_EQ(os::Picture::AlphaOf(shown->PixelAt(5, 5)), 0);
    EXPECT_EQ(shown->StraightPixelAt(50, 5), 0xFF0A78C8u);
    // Over a control of the front window: the control; over its black pixels, the
    // picture behind them, which shows there.
    EXPECT_EQ(os::Window::FromScreenPoint({r.left + 110, r.top + 60}), &pair.Front().control);
    EXPECT_EQ(os::Window::FromScreenPoint({r.left + 170, r.top + 60}), &pair);
    EXPECT_EQ(shown->StraightPixelAt(170, 60), 0xFF0A78C8u);
    EXPECT_EQ(Render(pair.Front())->PixelAt(170, 60), 0u);
    EXPECT_EQ(Render(pair.Front())->StraightPixelAt(110, 60), 0xFFC81E1Eu);
    // Over the front window's keyed background: the picture behind it.
    EXPECT_EQ(os::Window::FromScreenPoint({r.left + 50, r.top + 10}), &pair);
    // Over a fully transparent pixel of the picture: whatever is below the pair.
    EXPECT_EQ(os::Window::FromScreenPoint({r.left + 5, r.top + 10}), nullptr);
  });
}

TEST_F(TranslucentPair, DragMovesThePairAndStopsAtTheEdges) {
  SetWorkArea({0, 0, 1600, 860});
  TestPair pair;
  Run(pair, [&] {
    const os::Rect start = pair.GetScreenRect();  // (650, 330)
    MoveMouse({start.left + 50, start.top + 10});
    PressLeft();
    MoveMouse({start.left + 50 - 200, start.top + 10 + 30});
    EXPECT_EQ(pair.GetScreenRect().TopLeft(), (os::Point{start.left - 200, start.top + 30}));
    EXPECT_EQ(pair.Front().GetScreenRect(), pair.GetScreenRect());
    // Past the left edge: snaps to x = 0 and stays there.
    MoveMouse({10, start.top + 10});
    EXPECT_EQ(pair.GetScreenRect().left, 0);
    // Past the bottom: the bottom side on the work area's bottom.
    MoveMouse({start.left + 50 + 2000, 2000});
    EXPECT_EQ(pair.GetScreenRect(), os::Rect::FromXYWH(1300, 660, 300, 200));
    EXPECT_EQ(pair.Front().GetScreenRect(), pair.GetScreenRect());
    ReleaseLeft();
    // After the release the pointer no longer drags.
    MoveMouse({400, 400});
    EXPECT_EQ(pair.GetScreenRect().TopLeft(), (os::Point{1300, 660}));
  });
}

TEST_F(TranslucentPair, APressOnAControlDoesNotMoveThePair) {
  TestPair pair;
  Run(pair, [&] {
    const os::Rect start = pair.GetScreenRect();
    MoveMouse({start.left + 110, start.top + 60});
    PressLeft();
    MoveMouse({start.left + 10, start.top + 160});
    ReleaseLeft();
    EXPECT_EQ(pair.GetScreenRect(), start);
    EXPECT_EQ(pair.Front().control.presses, 1);
  });
}

TEST_F(TranslucentPair, APressOnABlackPixelOfAControlDragsThePair) {
  TestPair pair;
  Run(pair, [&] {
    const os::Rect start = pair.GetScreenRect();
    MoveMouse({start.left + 170, start.top + 60});
    PressLeft();
    MoveMouse({start.left + 170 - 40, start.top + 60 + 25});
    ReleaseLeft();
    EXPECT_EQ(pair.GetScreenRect().TopLeft(), (os::Point{start.left - 40, start.top + 25}));
    EXPECT_EQ(pair.Front().GetScreenRect(), pair.GetScreenRect());
    EXPECT_EQ(pair.Front().control.presses, 0);
  });
}

TEST_F(TranslucentPair, OkOrCancelOfTheFrontWindowClosesThePair) {
  for (bool ok : {true, false}) {
    TestPair pair;
    bool stillRunning = true;
    const int result = Run(pair, [&] {
      if (ok) pair.Front().OnOK();
      else pair.Front().OnCancel();
      stillRunning = pair.IsModalRunning() && pair.IsVisible() && pair.Front().IsVisible();
    });
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(result, os::IDCANCEL);
    EXPECT_FALSE(pair.IsCreated());
    EXPECT_FALSE(pair.Front().IsCreated());
    EXPECT_TRUE(TopLevelWindows().empty());
  }
}

}  // namespace
