// Test services of the offscreen implementation of the windowing layer (link
// lc_os_offscreen). Its windows are records of rectangle, visibility, text and state;
// what they draw goes into pictures; pointer input is simulated at screen points and
// reaches windows as the real desktop would deliver it (capture, leave notifications).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/application.h"
#include "os/picture.h"
#include "os/rendering.h"
#include "os/tray_icon.h"
#include "os/types.h"
#include "os/window.h"

namespace os::offscreen {

// Resets the simulated desktop: work area, screen, message boxes, pointer, key state.
void Reset();

void SetWorkArea(const Rect& area);
void SetScreenSize(Size size);

struct ShownMessageBox {
  const Window* owner;
  std::string text;
  std::string caption;
  unsigned style;
};
const std::vector<ShownMessageBox>& MessageBoxes();
void ClearMessageBoxes();
// The answer the next message boxes give (IDOK unless set).
void SetMessageBoxAnswer(int answer);
// Called while a message box is "shown", before it answers (to look at windows then).
void OnMessageBox(std::function<void(const ShownMessageBox&)> hook);

// Draws the window and its visible children as the screen would show them.
std::unique_ptr<Picture> Render(Window& window);

// Pointer simulation in screen coordinates.
void MoveMouse(Point screen);
void PressLeft();
void ReleaseLeft();
void DoubleClickLeft();  // the second press of a double click (the first is PressLeft)
void PressRight();
void ReleaseRight();

// Keyboard: a key press goes to the focused window, through the pre-translation walk.
void PressKey(const KeyEvent& key);
void SetKeyDown(int vkCode, bool down);

// Another program's window shown over every window of ours (ours never rise above it)
// until removed: the pointer over it finds none of ours.
void CoverWithOtherProgram(const Rect& screenRect);
void RemoveOtherPrograms();

// The top-level windows in stacking order, bottom first.
std::vector<Window*> TopLevelWindows();
// Pending invalidations: how many OnPaint requests a window has had.
int InvalidateCount(const Window& window);
// The tool tip text of a window (empty when none).
std::string ToolTipOf(const Window& window);
// Whether a leave notification is armed.
bool IsLeaveArmed(const Window& window);
// The icon a top-level window was given (none before SetIcon).
const Picture* IconOf(const Window& window);

// The web addresses os::OpenUri handed to the desktop, oldest first (refused ones are
// not there).
const std::vector<std::string>& OpenedUris();
void ClearOpenedUris();

}  // namespace os::offscreen

namespace os::offscreen {
// What a nested (modal) loop does while it "runs": the hook drives the windows, then the
// loop returns whether or not it was quit, so a test can never hang.
void OnNestedLoop(std::function<void()> hook);
// Whether the loop whose hook runs now has been asked to quit: what a real loop would do.
bool NestedLoopAskedToQuit();
}  // namespace os::offscreen

namespace os::offscreen {
// Delivers a terminate request as a signal to the process would.
void RequestTerminate();
}  // namespace os::offscreen

namespace os::offscreen {
// Moves the simulated clock on by ms milliseconds, running every timer tick that falls
// due on the way, in time order.
void AdvanceTime(unsigned ms);
// How many timers are running.
int RunningTimers();
}  // namespace os::offscreen

namespace os::offscreen {
// The rendering variables InitToolkit was given (set nowhere offscreen), and the views'
// rendering the program passed to UseViewRendering, if it did.
const EnvironmentVariables& ToolkitVariables();
std::optional<ViewRendering> AppliedViewRendering();
}  // namespace os::offscreen

namespace os::offscreen {
// How many times StartOwnExecutable was asked to start the program (it starts nothing
// offscreen), and the answer it gives (true unless set).
int StartedInstances();
void SetStartInstanceResult(bool ok);
}  // namespace os::offscreen

namespace os::offscreen {
// Presses a registered hot key; false when nothing holds it.
bool PressHotKey(const std::string& accelerator);
// Another program holds (or lets go of) the key: registering it fails meanwhile.
void HoldHotKeyElsewhere(const std::string& accelerator, bool held);
}  // namespace os::offscreen

namespace os::offscreen {
// The notification area the simulated desktop offers (a bus host unless set).
void SetTrayHost(TrayHost host);
bool TrayIconShown();
std::string TrayTip();
// The player does this to the icon; false when no icon is shown.
bool ClickTray(TrayEvent event);
// The host gave the icon up (a bus host that refused it or never answered, and no tray
// to fall back on): the icon goes and its owner hears of it. False when none was shown.
bool LoseTrayIcon();
}  // namespace os::offscreen
