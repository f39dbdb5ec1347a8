// The demo package the build makes: it passes start-up, carries every section a full
// run reads, and its main picture is shaped and translucent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "config/game_config.h"
#include "os/offscreen.h"
#include "package_builder.h"

namespace {

// Reads the built demo package through the real configuration class and checks its links, buttons,
// texts and pictures. The fixture opens the package, loads the ini item and parses it, in that
// order, and stops at the first step that fails, so the tests start from a parsed configuration.
// The last test leaves the fixture aside: it runs the packaging tool with its own options and
// reads the result back.
class DemoPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::offscreen::Reset();
    ASSERT_TRUE(m_config.OpenPackage(LC_DEMO_PACKAGE));
    ASSERT_TRUE(m_config.LoadIni(CGameConfig::kIniItem));
    ASSERT_TRUE(m_config.Parse());
  }
  CGameConfig m_config;
};

TEST_F(DemoPackageTest, HasEveryLinkAndButtonTypeAFullRunUses) {
  std::set<int> linkTypes;
  for (const LinkEntry& link : m_config.links) linkTypes.insert(link.type);
  // A set ignores order and repeats, so links may be added freely, but a missing type or a new
  // fifth one fails.
  EXPECT_EQ(linkTypes, (std::set<int>{1, 2, 3, 4}));
  // at() throws on an empty list, where an index would read past its end.
  EXPECT_EQ(m_config.links.at(0).url, "http://127.0.0.1:18080/login");

  std::set<int> buttonTypes;
  for (const GameButtonEntry& b : m_config.gameButtons) {
    buttonTypes.insert(b.type);
    EXPECT_GT(b.picWidth, 0) << "button type " << b.type;
  }
  EXPECT_EQ(buttonTypes, (std::set<int>{1, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18}));
  EXPECT_EQ(m_config.gameButtons.at(0).type, 5);  // the GM chat window's close button

  // Edge images are numbered from 1 up to the count of gamePics inclusive; 0 and count + 1 are
  // both out of range.
  for (int edge : m_config.edgeImages) {
    EXPECT_GE(edge, 1);
    EXPECT_LE(static_cast<std::size_t>(edge), m_config.gamePics.size());
  }
  EXPECT_EQ(m_config.gameheader, "/game/play?");
  EXPECT_EQ(m_config.serverindexheader, "server=");
  EXPECT_EQ(m_config.urlplatform, "http://127.0.0.1:18080/api/platform");
  EXPECT_EQ(m_config.closeMsg, "确定要退出游戏吗？");
  // Empty here; the test of the tool's options fills it through --first-url.
  EXPECT_TRUE(m_config.firstUrl.empty());
}

TEST_F(DemoPackageTest, MainPictureIsShapedAndTranslucent) {
  std::unique_ptr<os::Picture> main;
  ASSERT_TRUE(m_config.LoadBitmap(CGameConfig::kMainPictureItem, main));
  const int w = main->Width();
  const int h = main->Height();
  EXPECT_GE(w, 700);
  EXPECT_GE(h, 400);
  // The last valid pixel is w - 1, h - 1. Full transparency in all four corners is what shows that
  // the picture is not a plain rectangle.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
    EXPECT_EQ(os::Picture::AlphaOf(main->PixelAt(x, y)), 0) << x << "," << y;
  }
  EXPECT_EQ(os::Picture::AlphaOf(main->PixelAt(w / 2, h / 2)), 255);
  // The glow along the left side is partly transparent.
  bool partial = false;
  // Looks along the middle row through the first 20 columns and stops at the first alpha from 1 to
  // 254. Values of 0 and 255 alone would mean a hard edge.
  for (int x = 0; x < 20 && !partial; ++x) {
    const int a = os::Picture::AlphaOf(main->PixelAt(x, h / 2));
    partial = a > 0 && a < 255;
  }
  EXPECT_TRUE(partial);
}

TEST_F(DemoPackageTest, LauncherAndWindowPicturesDecode) {
  for (const char* item : {"config/style.png", "config/logo.png", "config/2_n.png", "config/2_d.png", "config/2_o.png",
                           "config/3_n.png", "config/3_d.png", "config/3_o.png", "config/4_n.png", "config/4_d.png",
                           "config/4_o.png"}) {
    std::unique_ptr<os::Picture> picture;
    // Does not stop the loop, so one run names every picture that fails.
    EXPECT_TRUE(m_config.LoadImage(item, picture)) << item;
  }
  // A missing or unreadable item also brings up a message box, so a clean load leaves none behind.
  EXPECT_TRUE(os::offscreen::MessageBoxes().empty());
}

TEST(DemoPackageOptions, PortAndFirstUrlReachTheIni) {
  // The tool writes to a relative name and OpenPackage is given no path, so both depend on this
  // temporary directory being the current one.
  CTempDirectory dir;
  // The single quotes keep the shell from treating the ampersand in the address as the end of the
  // command. Leak detection is turned off for the tool, so leaks cannot turn its exit status into
  // a failure.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + LC_DEMO_TOOL +
                              " --out config.zip --platform-port 18123 --first-url "
                              "'http://127.0.0.1:18123/game/play?server=3&x=1'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  CGameConfig config;
  ASSERT_TRUE(config.OpenPackage());
  ASSERT_TRUE(config.LoadIni(CGameConfig::kIniItem));
  ASSERT_TRUE(config.Parse());
  // The one port option must reach both the platform address and the links.
  EXPECT_EQ(config.urlplatform, "http://127.0.0.1:18123/api/platform");
  EXPECT_EQ(config.links.at(0).url, "http://127.0.0.1:18123/login");
  EXPECT_EQ(config.firstUrl, "http://127.0.0.1:18123/game/play?server=3&x=1");
}

}  // namespace
