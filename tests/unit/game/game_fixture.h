// A game-window package in a scratch directory (a style sheet whose edge and button
// pictures each have a colour of their own), an application stand-in, and a run of the
// game window on the offscreen layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/game_window_commands.h"
#include "browser/leaving_pages.h"
#include "config/game_config.h"
#include "game/game_dialog.h"
#include "game/game_host.h"
#include "os/types.h"
#include "package_builder.h"

// Colours of the style sheet's pieces.
os::Colour EdgeColour(int edge);  // edge 1 to 8
constexpr os::Colour kButtonNormal = os::Rgb(10, 200, 10);
constexpr os::Colour kTitleColour = os::Rgb(240, 210, 150);

class CTestGameHost : public IGameHost {
 public:
  CGameConfig config;
  IGameWindowCommands* window = nullptr;
  LeavingPages leavingPages;
  CGameConfig& GetConfig() override { return config; }
  IGameWindowCommands* GetGameWindow() override { return window; }
  std::unique_ptr<os::Picture> LoadIcon() override { return os::Picture::Create(32, 32); }
  LeavingPages& GetLeavingPages() override { return leavingPages; }
  std::vector<std::string> webglNotice;
  const std::vector<std::string>& WebglNotice() const override { return webglNotice; }
};

// The package's INI: edges 1 to 8 are pictures 1 to 8 (8 x 8, the top edge 8 x 30),
// buttons (close, maximise, restore, full screen, a link, a check-box button, the GM chat
// button, the account-name anchor at x 300 and one whose picture index is 0), the logo at
// (10, 5), the title at (60, 5, 200 x 20). `platform` is urlplatform; `extraGlobal` adds
// or overrides (it comes last) global keys.
// `extraSections` comes at the end: keys of a section named again join that section.
std::string GameIni(const std::string& platform, const std::string& extraGlobal = "",
                    const std::string& extraSections = "");
// The INI, style.png and logo.png (any may be left out by name).
std::vector<PackageItem> GameItems(const std::string& ini, const std::vector<std::string>& without = {});

class GameRun {
 public:
  // Writes the package into a fresh current directory and reads it as the application
  // does; the work area is 1920 x 1040 at the origin, the screen 1920 x 1080.
  explicit GameRun(const std::vector<PackageItem>& items);
  ~GameRun();
  // Runs the game window on `url`; `during` drives it while its modal loop runs (once the
  // name lookups are over, unless told not to wait) and the run ends after it. Fails the
  // test when the loop never ran.
  int Run(const std::string& url, const std::function<void(CGameDialog&)>& during, bool waitForNames = true);

  // Handles posted work until the platform requests (the names, the GM chat page's
  // address) are over (bounded wait).
  static void WaitForLookups(CGameDialog& dialog);

  CTestGameHost host;
  std::unique_ptr<CGameDialog> dialog;
  bool packageRead = false;

 private:
  CTempDirectory m_dir;
};

// A point of the window at client coordinates, as the screen shows it.
os::Point ScreenPoint(const CGameDialog& dialog, int x, int y);
