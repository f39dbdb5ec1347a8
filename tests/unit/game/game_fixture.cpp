/*
 * Builds a small game package in memory, writes it to a scratch directory as a zip, and runs a
 * real game window against it on the offscreen layer. The INI text and the style sheet share one
 * table of pieces, so the coordinates the window reads match the pixels drawn. A run resets the
 * offscreen layer, reads the package into the host's configuration, then opens the window modally
 * and hands it to the test's callback from inside the modal loop.
 */
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "os/application.h"
#include "os/canvas.h"
#include "os/offscreen.h"

namespace {

// `interval` is the vertical gap between the states of one picture; the edges have one state and
// leave it at 0.
struct Piece {
  int x, y, w, h, interval;
};
// gamePic 1..8: the edges; 9: a 20 x 20 button with three states 2 pixels apart.
const Piece kPieces[] = {
    {0, 0, 8, 8, 0},  {10, 0, 8, 30, 0}, {20, 0, 8, 8, 0},  {30, 0, 8, 8, 0},  {40, 0, 8, 8, 0},
    {50, 0, 8, 8, 0}, {60, 0, 8, 8, 0},  {70, 0, 8, 8, 0},  {0, 40, 20, 20, 2},
};

std::string StyleSheetPng() {
  auto sheet = os::Picture::Create(80, 110);
  {
    // The inner block ends the canvas before the sheet is saved.
    os::Canvas canvas(*sheet);
    for (int edge = 1; edge <= 8; ++edge) {
      const Piece& p = kPieces[edge - 1];
      canvas.FillRect(os::Rect::FromXYWH(p.x, p.y, p.w, p.h), EdgeColour(edge));
    }
    const Piece& b = kPieces[8];
    const os::Colour looks[] = {kButtonNormal, os::Rgb(200, 10, 10), os::Rgb(10, 10, 200)};
    // The states start at y 40, 62 and 84, so the last one ends at 104, inside the 110-high sheet.
    for (int i = 0; i < 3; ++i)
      canvas.FillRect(os::Rect::FromXYWH(b.x, b.y + i * (b.h + b.interval), b.w, b.h), looks[i]);
  }
  // A name of this process's own: test programs run side by side.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lc_game_style_" + std::to_string(getpid()) + ".png");
  sheet->SavePng(file.c_str());
  std::string bytes = ReadFileBytes(file);
  std::filesystem::remove(file);
  return bytes;
}

}  // namespace

// Each channel stays within 0 to 255 for edges 1 to 8: edge 1 gives (20, 110, 235), edge 8 gives
// (160, 180, 95).
os::Colour EdgeColour(int edge) { return os::Rgb(20 * edge, 100 + 10 * edge, 255 - 20 * edge); }

std::string GameIni(const std::string& platform, const std::string& extraGlobal, const std::string& extraSections) {
  // The edge keys are appended after `extraGlobal` and still belong to [global], so `extraGlobal`
  // must end with a newline and hold no section header.
  std::string ini = "[global]\n"
                    "title=神域\nminGameWidth=800\nminGameHeight=600\nhtmlHeadHeight=30\n"
                    "logx=10\nlogy=5\ntitlex=60\ntitley=5\ntitleWidth=200\ntitleHeight=20\n"
                    "titleColor=" + std::to_string(kTitleColour) + "\nmaxheader=/game/\n"
                    "urlplatform=" + platform + "\nplatform=demo\ngkey=g7\nskey=s1\nsign=测试密钥-k9\n"
                    "linkCount=1\npicCount=9\ngameButtonCount=10\n" + extraGlobal;
  for (int i = 1; i <= 8; ++i) ini += "edgeImage" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  ini += "[link1]\ntype=4\nurl=http://127.0.0.1:9/login\nx=0\ny=0\nwidth=10\nheight=10\n";
  for (int i = 0; i < 9; ++i) {
    const Piece& p = kPieces[i];
    ini += "[gamePic" + std::to_string(i + 1) + "]\nx=" + std::to_string(p.x) + "\ny=" + std::to_string(p.y) +
           "\nwidth=" + std::to_string(p.w) + "\nheight=" + std::to_string(p.h) +
           "\ninterval=" + std::to_string(p.interval) + "\n";
  }
  struct Button {
    int type, image, x;
    const char* extra;
  };
  const Button buttons[] = {
      {5, 9, -30, "tips=关闭\n"},  {6, 9, -55, ""},  {10, 9, -55, ""}, {11, 9, -80, ""},
      {1, 9, -150, "url=http://127.0.0.1:9/site\ntitle=官网\n"},         {18, 9, -120, ""},
      {14, 9, -200, ""},           {13, 9, 300, ""}, {7, 0, -105, ""}, {15, 9, -230, ""},
  };
  // A row's place in the table gives its section number, so reordering rows changes which button a
  // test's [gamebuttonN] section adds to.
  int n = 1;
  for (const Button& b : buttons) {
    ini += "[gamebutton" + std::to_string(n++) + "]\ntype=" + std::to_string(b.type) + "\nimage=" +
           std::to_string(b.image) + "\nx=" + std::to_string(b.x) + "\ny=5\n" + b.extra;
  }
  return ini + extraSections;
}

std::vector<PackageItem> GameItems(const std::string& ini, const std::vector<std::string>& without) {
  std::vector<PackageItem> items{{"config/cg.txt", ini},
                                 {"config/main1.png", MakePng(40, 30, os::Rgb(90, 10, 10))},
                                 {"config/style.png", StyleSheetPng()},
                                 {"config/logo.png", MakePng(40, 20, os::Rgb(250, 250, 0))}};
  std::erase_if(items, [&](const PackageItem& item) {
    return std::find(without.begin(), without.end(), item.name) != without.end();
  });
  return items;
}

// The layer is reset first, so sizes and records from an earlier run don't carry over.
GameRun::GameRun(const std::vector<PackageItem>& items) {
  os::offscreen::Reset();
  os::offscreen::SetWorkArea({0, 0, 1920, 1040});
  os::offscreen::SetScreenSize({1920, 1080});
  WriteZip(m_dir.Path() / "config.zip", items);
  // Each step needs the one before it, and the first failure stops the chain.
  packageRead = host.config.OpenPackage() && host.config.LoadIni("config/cg.txt") && host.config.Parse();
  EXPECT_TRUE(packageRead) << "the test package must read";
}

GameRun::~GameRun() {
  // The window goes while the layer's state still exists; the reset comes after it.
  dialog.reset();
  os::offscreen::Reset();
}

int GameRun::Run(const std::string& url, const std::function<void(CGameDialog&)>& during, bool waitForNames) {
  dialog = std::make_unique<CGameDialog>(host);
  host.window = dialog.get();
  dialog->SetGameUrl(url.c_str());
  bool ran = false;
  // The callback is registered before DoModal because DoModal blocks until the window ends. An
  // ASSERT that fails in `during` leaves only that function, so OnOK still ends the loop.
  os::offscreen::OnNestedLoop([&] {
    ran = true;
    if (waitForNames) WaitForLookups(*dialog);
    if (during) during(*dialog);
    dialog->OnOK();
  });
  const int result = dialog->DoModal();
  EXPECT_TRUE(ran) << "the game window's modal loop never ran";
  host.window = nullptr;
  return result;
}

void GameRun::WaitForLookups(CGameDialog& dialog) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The names and the GM chat page's address: no platform request is left waiting.
  auto pending = [&dialog] {
    return dialog.AreLookupsPending() || (dialog.m_pChatWnd && dialog.m_pChatWnd->IsAddressPending());
  };
  while (pending() && std::chrono::steady_clock::now() < end) {
    os::ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last pass handles work posted since the loop's last turn. A timeout is not reported here,
  // so a test that depends on the answers must check for them.
  os::ProcessPendingEvents();
}

os::Point ScreenPoint(const CGameDialog& dialog, int x, int y) { return dialog.ClientToScreen({x, y}); }
