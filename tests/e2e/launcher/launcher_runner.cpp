// Runs the launcher as the client does, on config.zip in the current directory, over a
// full-screen window that stands for the desktop below it. Prints one line per event a
// test waits for ("ready", "back-at X Y", "document URL", "desktop-press X Y") and, when
// the launcher has closed, "game-url URL" (when one was handed over), "title TITLE" and
// "closed". The first argument, if any, is the start URL.
#include <cstdio>
#include <string>

#include "config/game_config.h"
#include "launcher/launcher_host.h"
#include "launcher/launcher_standard_dlg.h"
#include "launcher/launcher_translucent_dlg.h"
#include "os/application.h"
#include "os/canvas.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string At(os::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

class Host : public ILauncherHost {
 public:
  CGameConfig config;
  std::string gameUrl;
  CGameConfig& GetConfig() override { return config; }
  void SetGameUrl(const char* url) override { gameUrl = url; }
};

class ReportingStandardDlg : public CLauncherStandardDlg {
 public:
  using CLauncherStandardDlg::CLauncherStandardDlg;
  void OnDocumentComplete(int controlId, const os::BrowserDocument& document) override {
    CLauncherStandardDlg::OnDocumentComplete(controlId, document);
    if (controlId == kFirstBrowserId) Say("document " + document.url);
  }
};

class ReportingLauncher : public CLauncherTranslucentDlg {
 public:
  ReportingLauncher(std::unique_ptr<os::Picture> picture, const std::string& startUrl, Host& host)
      : CLauncherTranslucentDlg(std::move(picture), startUrl, host), m_host(host), m_startUrl(startUrl) {}

 protected:
  std::unique_ptr<CStandardDialog> CreateStandardDialog() override {
    auto dialog = std::make_unique<ReportingStandardDlg>(m_host);
    dialog->SetStartUrl(m_startUrl);
    dialog->SetTranslucentDialog(this);
    return dialog;
  }
  void InitChildren() override { Say("ready " + At(GetScreenRect().TopLeft())); }
  void OnMove(os::Point p) override {
    CLauncherTranslucentDlg::OnMove(p);
    Say("back-at " + At(p));
  }

 private:
  Host& m_host;
  std::string m_startUrl;
};

class Desktop : public os::Window {
 public:
  void OnPaint(os::Canvas& canvas) override { canvas.FillRect(GetClientRect(), os::Rgb(0, 200, 0)); }
  void OnLButtonDown(os::Point p, unsigned) override { Say("desktop-press " + At(p)); }
};

}  // namespace

int main(int argc, char** argv) {
  if (!os::InitToolkit(argc, argv)) return 2;
  Host host;
  std::unique_ptr<os::Picture> picture;
  if (!host.config.OpenPackage() || !host.config.LoadIni(CGameConfig::kIniItem) || !host.config.Parse() ||
      !host.config.LoadBitmap(CGameConfig::kMainPictureItem, picture))
    return 3;
  const os::Size screen = os::GetScreenSize();
  Desktop desktop;
  desktop.CreateTopLevel(nullptr, {0, 0, screen.cx, screen.cy});
  desktop.Show();
  {
    ReportingLauncher launcher(std::move(picture), argc > 1 ? argv[1] : "", host);
    launcher.DoModal();
  }
  if (!host.gameUrl.empty()) Say("game-url " + host.gameUrl);
  Say("title " + host.config.title);
  Say("closed");
  os::EndToolkit();  // the desktop window is destroyed after it
  return 0;
}
