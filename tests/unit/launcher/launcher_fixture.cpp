/*
 * Builds a small launcher package, reads it through the host's config, and drives the launcher
 * dialog made from it. The INI text goes into the item list, which the constructor zips and loads
 * before making the first dialog. Run then shows the dialog modally and calls the test's code from
 * inside that loop.
 */
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include "os/offscreen.h"

std::string LauncherIni(const std::string& extraGlobal, int linkCount, const std::string& extraLinks) {
  // extraGlobal lands before [link1], so its keys belong to [global]; non-empty text must end in a
  // newline or the [link1] header joins its last line.
  return "[global]\n"
         "title=神域\n"
         "closeMsg=确定要退出吗？\n"
         "gameheader=/game/play?\n"
         "serverindexheader=server=\n"
         "linkCount=" + std::to_string(linkCount) + "\n" + extraGlobal +
         "[link1]\ntype=4\nurl=http://127.0.0.1:9/login\nx=20\ny=40\nwidth=300\nheight=150\n"
         "[link2]\ntype=1\nurl=http://127.0.0.1:9/news?a=1;b=2\nx=10\ny=200\n"
         "[link3]\ntype=2\nx=330\ny=5\n"
         "[link4]\ntype=3\nx=360\ny=5\n" + extraLinks;
}

std::vector<PackageItem> LauncherItems(const std::string& ini) {
  std::vector<PackageItem> items{{"config/cg.txt", ini}, {"config/main1.png", MakePng(400, 260, os::Rgb(90, 10, 10))}};
  // Indexed by picture number, so slots 0 and 1 are filler: n = 3 makes 3_n, 3_d and 3_o 24 pixels
  // wide.
  const int widths[] = {0, 0, 60, 24, 26};
  for (int n = 2; n <= 4; ++n) {
    for (const char* look : {"n", "d", "o"})
      items.push_back({"config/" + std::to_string(n) + "_" + look + ".png", MakePng(widths[n], 20, os::Rgb(200, 180, 40))});
  }
  return items;
}

LauncherRun::LauncherRun(const std::vector<PackageItem>& items) {
  os::offscreen::Reset();
  WriteZip(m_dir.Path() / "config.zip", items);
  std::unique_ptr<os::Picture> main;
  const bool read = host.config.OpenPackage() && host.config.LoadIni("config/cg.txt") && host.config.Parse() &&
                    host.config.LoadBitmap("config/main1.png", main);
  EXPECT_TRUE(read) << "the test package must read";
  dialog = std::make_unique<CLauncherTranslucentDlg>(std::move(main), "", host);
}

LauncherRun::~LauncherRun() {
  // Members die in reverse order, m_dir first, so the dialog is destroyed here while the directory
  // and the layer's state still exist.
  dialog.reset();
  os::offscreen::Reset();
}

int LauncherRun::Run(const std::string& startUrl, std::function<void()> during) {
  if (!startUrl.empty()) {
    // The constructor moved the main picture into the first dialog, so its replacement gets a
    // blank one of the same size.
    auto picture = os::Picture::Create(400, 260);
    dialog = std::make_unique<CLauncherTranslucentDlg>(std::move(picture), startUrl, host);
  }
  bool ran = false;
  // Registered before DoModal, which returns only once the loop has ended.
  os::offscreen::OnNestedLoop([&] {
    ran = true;
    if (during) during();
  });
  const int result = dialog->DoModal();
  EXPECT_TRUE(ran) << "the launcher's modal loop never ran";
  EXPECT_NE(result, -1) << "the launcher could not be made";
  return result;
}

CLauncherStandardDlg& LauncherRun::Front() const {
  return *static_cast<CLauncherStandardDlg*>(dialog->GetStandardDialog());
}

CWebBrowserEx& LauncherRun::Browser(std::size_t i) const { return *Front().GetBrowsers().at(i); }
