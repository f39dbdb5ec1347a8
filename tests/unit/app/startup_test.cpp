// Start-up of the application: which failures end the run, with which message, and
// what is never touched after an earlier failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/launcher_app.h"
#include "browser/render_choice.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"
#include "package_builder.h"

namespace {

// The list is taken by value, so the caller's own is untouched. A name that is not in it changes
// nothing.
std::vector<PackageItem> Without(std::vector<PackageItem> items, const std::string& name) {
  items.erase(std::remove_if(items.begin(), items.end(), [&](const PackageItem& i) { return i.name == name; }),
              items.end());
  return items;
}

// Replaces the bytes of an existing item only; a name that is not in the list is not added.
std::vector<PackageItem> WithItem(std::vector<PackageItem> items, const std::string& name, const std::string& data) {
  for (auto& item : items)
    if (item.name == name) item.data = data;
  return items;
}

// A first address in the INI opens the game window at once; it shows the logo.
std::vector<PackageItem> OpeningTheGame(std::vector<PackageItem> items) {
  // The INI must contain this line, because the result of find is used unchecked. In MinimalIni it
  // is at 0, so the new key goes in at 9, as the first of its section.
  const std::string kGlobal = "[global]\n";
  for (auto& item : items)
    if (item.name == "config/cg.txt")
      item.data.insert(item.data.find(kGlobal) + kGlobal.size(), "firstUrl=http://127.0.0.1/g\n");
  items.push_back({"config/logo.png", MakePng(8, 8, os::Rgb(0, 0, 200))});
  return items;
}

// The offscreen layer's records outlive a single test, so they are reset before each one. m_dir
// makes a fresh directory current, and the tests put their config.zip there.
class Startup : public testing::Test {
 protected:
  void SetUp() override { os::offscreen::Reset(); }
  bool Run(LauncherApp& app) {
    char name[] = "gameclient";
    char* argv[] = {name, nullptr};
    return app.InitInstance(1, argv);
  }
  CTempDirectory m_dir;
};

// One row of the table below. When writePackage is false the items are ignored, and opensTheGame
// is left out by the rows that expect no game window.
struct StartupCase {
  const char* what;
  bool writePackage;
  std::vector<PackageItem> items;
  std::vector<std::string> messages;  // "text|caption" of each message box, in order
  bool opensTheGame = false;
};

// All rows share one fixture and so one directory, which is why the loop clears up between them
// itself.
TEST_F(Startup, EndsWithTheMessageOfTheFailedStep) {
  const std::string noLinks = "[global]\ntitle=T\nlinkCount=0\npicCount=1\n[gamePic1]\nwidth=4\n";
  const std::vector<StartupCase> cases = {
      {"no package in the current directory", false, {}, {}},
      {"package without its INI", true, Without(ValidPackageItems(), "config/cg.txt"), {"读取ini文件失败|启动失败"}},
      {"linkCount 0 ends silently", true, WithItem(ValidPackageItems(), "config/cg.txt", noLinks), {}},
      {"no main picture", true, Without(ValidPackageItems(), "config/main1.png"), {"读取图片失败|启动失败！"}},
      {"a good package starts without a message", true, ValidPackageItems(), {}},
      {"an undecodable main picture stops the launcher",
       true,
       WithItem(ValidPackageItems(), "config/main1.png", "GIF89a"),
       {"读取图片失败|启动失败！"}},
      // A run that opens the game never shows the main picture: only a missing one stops it.
      {"no main picture, game at once",
       true,
       Without(OpeningTheGame(ValidPackageItems()), "config/main1.png"),
       {"读取图片失败|启动失败！"}},
      {"an undecodable main picture, game at once",
       true,
       WithItem(OpeningTheGame(ValidPackageItems()), "config/main1.png", "GIF89a"),
       {},
       true},
      {"a good package, game at once", true, OpeningTheGame(ValidPackageItems()), {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Message boxes and the package of the row before would otherwise count for this one. Removing
    // a file that is not there is no error, so the first row passes here too.
    os::offscreen::Reset();
    std::filesystem::remove(m_dir.Path() / "config.zip");
    if (c.writePackage) WriteZip(m_dir.Path() / "config.zip", c.items);
    LauncherApp app;
    app.SetNetworkStarter([] { return true; });
    // The result is false for good packages as well, so only the message boxes and the game dialog
    // tell the rows apart.
    EXPECT_FALSE(Run(app)) << "InitInstance always ends the run";
    std::vector<std::string> shown;
    for (const auto& box : os::offscreen::MessageBoxes()) {
      EXPECT_EQ(box.owner, nullptr);
      EXPECT_EQ(box.style, os::mb::Ok);
      shown.push_back(box.text + "|" + box.caption);
    }
    // The whole list is compared in order, so an unexpected extra box fails the row just as a
    // missing one does.
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(app.GetGameDialog() != nullptr, c.opensTheGame);
    // The game dialog is still there after InitInstance and must be gone after ExitInstance, so
    // the order of these checks matters.
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.GetGameDialog(), nullptr);
  }
}

// The file is broken on purpose: an attempt to read it could not succeed, and a message about it
// would show up as a second box or a different text.
TEST_F(Startup, NetworkFailureStopsBeforeThePackageIsTouched) {
  WriteFileBytes(m_dir.Path() / "config.zip", "not a zip at all");
  LauncherApp app;
  app.SetNetworkStarter([] { return false; });
  EXPECT_FALSE(Run(app));
  ASSERT_EQ(os::offscreen::MessageBoxes().size(), 1u) << "the broken package is never opened";
  EXPECT_EQ(os::offscreen::MessageBoxes()[0].text, "网络初始化失败");
}

// The package's WebGL setting completes the machine's rendering choice: the layer's
// views get the plan, and the game's page the notice that says who withheld WebGL.
TEST_F(Startup, ThePackagesWebglSettingCompletesTheRenderingChoice) {
  // An empty line leaves the package without a webgl key, and an empty player means that the
  // variable is not set.
  struct Case {
    const char* what;
    bool gpu;
    const char* line;                   // the package's webgl key
    std::optional<std::string> player;  // GAMECLIENT_WEBGL
    bool webgl;
    WebglOff why;
  };
  // The rows show the order of precedence: the player's setting beats the package's, and the
  // package's beats what the hardware suggests.
  const Case cases[] = {
      {"auto on a GPU", true, "", std::nullopt, true, WebglOff::No},
      {"auto under software GL", false, "", std::nullopt, false, WebglOff::SoftwareGl},
      {"on under software GL", false, "webgl=on\n", std::nullopt, true, WebglOff::No},
      {"off on a GPU", true, "webgl=off\n", std::nullopt, false, WebglOff::Package},
      {"the player's off over the package's on", true, "webgl=on\n", "off", false, WebglOff::Player},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    os::offscreen::Reset();
    // The size check below expects exactly one prepared browser, so those of earlier rows have to
    // go.
    os::offscreen::ClearPreparedBrowsers();
    std::vector<PackageItem> items = OpeningTheGame(ValidPackageItems());
    // The 9 is the length of the [global] line with its newline, so the key lands inside that
    // section, ahead of firstUrl.
    for (auto& item : items)
      if (item.name == "config/cg.txt") item.data.insert(item.data.find("[global]\n") + 9, c.line);
    // The archive is created anew over the one from the row before, so nothing needs removing
    // first.
    WriteZip(m_dir.Path() / "config.zip", items);
    os::RenderingFacts facts;
    facts.hasRenderNode = c.gpu;
    facts.webgl = c.player;
    // Acceleration is fixed for all rows, so the expected Never does not depend on the gpu column.
    facts.acceleration = "never";
    LauncherApp app;
    app.SetNetworkStarter([] { return true; });
    // The facts must be given before Run, which makes the rendering choice from them.
    app.SetRenderingFacts(facts);
    Run(app);
    const std::optional<os::ViewRendering> views = os::offscreen::AppliedViewRendering();
    ASSERT_TRUE(views.has_value()) << "the views get the plan before the first browser";
    EXPECT_EQ(views->webgl, c.webgl);
    EXPECT_EQ(views->acceleration, os::Acceleration::Never);
    EXPECT_EQ(app.WebglNotice(), WebglNotice(c.why));
    // This has to be an ASSERT, because the next line indexes the first element.
    ASSERT_EQ(os::offscreen::PreparedBrowsers().size(), 1u);
    EXPECT_EQ(os::offscreen::PreparedBrowsers()[0].webglNotice, WebglNotice(c.why));
    app.ExitInstance();
  }
}

TEST_F(Startup, SetGameUrlKeepsACopy) {
  LauncherApp app;
  std::string url = "http://127.0.0.1/game/play?server=12&skey=12&";
  app.SetGameUrl(url.c_str());
  // The caller's string is overwritten after the call; an app that had kept only the pointer would
  // no longer give the first address.
  url.assign("changed");
  EXPECT_EQ(app.GetGameUrl(), "http://127.0.0.1/game/play?server=12&skey=12&");
}

}  // namespace
