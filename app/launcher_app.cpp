#include "app/launcher_app.h"

#include <cstdio>

#include "app/application_icon.h"
#include "app/rendering_startup.h"
#include "game/game_dialog.h"
#include "launcher/launcher_translucent_dlg.h"
#include "os/application.h"
#include "os/browser.h"
#include "os/message_box.h"
#include "platform/http_get.h"

LauncherApp::LauncherApp() : m_startNetwork(&StartNetwork) {}

LauncherApp::~LauncherApp() = default;

IGameWindowCommands* LauncherApp::GetGameWindow() { return m_pGameDialog.get(); }

std::unique_ptr<os::Picture> LauncherApp::LoadIcon() {
  const auto png = ApplicationIconPng();
  return os::Picture::DecodePng(png.data(), png.size());
}

LauncherApp& theApp() {
  static LauncherApp app;
  return app;
}

bool LauncherApp::InitInstance(int argc, char** argv) {
  // The network stack comes first; without it nothing else is touched.
  if (!m_startNetwork || !m_startNetwork()) {
    std::fprintf(stderr, "gameclient: %s\n", kNetworkFailure);
    os::MessageBox(nullptr, kNetworkFailure, os::GetExecutableCaption(), os::mb::Ok);
    return false;
  }

  // The package stays open for the whole run: the windows load pictures from it.
  if (!m_config.OpenPackage()) return false;
  if (!m_config.LoadIni(CGameConfig::kIniItem)) return false;
  if (!m_config.Parse()) {
    std::fprintf(stderr, "gameclient: the package has no link (linkCount below 1); nothing to show\n");
    return false;
  }
  m_webglNotice = ApplyPackageRendering(m_renderingFacts, m_config.webgl);
  // WebKit's set-up and the first window's web process start here and run while the
  // main picture is read and the windows are built.
  CWebBrowser::Prepare(FirstBrowserOptions());
  // The launcher shows the main picture; a run that opens the game at once only needs
  // the item there (a picture it never shows is not decoded).
  if (m_config.OpensGameAtOnce() ? !m_config.CheckBitmapItem(CGameConfig::kMainPictureItem)
                        : !m_config.LoadBitmap(CGameConfig::kMainPictureItem, m_pMainImage))
    return false;
  os::OnTerminateRequest([this] { OnTerminate(); });
  RunWindowSequence(argc, argv);
  return false;
}

os::BrowserOptions LauncherApp::FirstBrowserOptions() const {
  if (!m_config.OpensGameAtOnce()) return {};  // the launcher's: no script bridge
  return CGameDialog::BrowserOptionsFor(m_config, m_webglNotice);
}

void LauncherApp::RunWindowSequence(int argc, char** argv) {
  if (m_config.OpensGameAtOnce()) {
    RunGameWindow(m_config.firstUrl);
    return;
  }

  const std::string startUrl = argc >= 2 && argv[1] ? argv[1] : "";
  m_pLauncher = std::make_unique<CLauncherTranslucentDlg>(std::move(m_pMainImage), startUrl, *this);
  m_pLauncher->DoModal();
  if (m_strGameUrl.empty()) return;  // closed without reaching the game
  m_pLauncher.reset();
  RunGameWindow(m_strGameUrl);
}

void LauncherApp::RunGameWindow(const std::string& url) {
  m_pGameDialog = std::make_unique<CGameDialog>(*this);
  m_pGameDialog->SetGameUrl(url.c_str());
  m_pGameDialog->DoModal();
}

void LauncherApp::OnTerminate() {
  if (m_pLauncher && m_pLauncher->IsModalRunning()) m_pLauncher->EndModal(os::IDCANCEL);
  if (m_pGameDialog && m_pGameDialog->IsModalRunning()) m_pGameDialog->EndModal(os::IDCANCEL);
}

int LauncherApp::ExitInstance() {
  m_pGameDialog.reset();
  // The closed game and GM chat pages run their unload handlers before the process ends.
  m_leavingPages.Finish();
  return 0;
}
