#include "app/launcher_app.h"

#include <cstdio>

#include "launcher/executable_caption.h"
#include "launcher/launcher_translucent_dlg.h"
#include "os/application.h"
#include "os/message_box.h"
#include "platform/http_get_text.h"

LauncherApp::LauncherApp() : m_startNetwork(&StartNetwork) {}

LauncherApp::~LauncherApp() = default;

LauncherApp& theApp() {
  static LauncherApp app;
  return app;
}

bool LauncherApp::InitInstance(int argc, char** argv) {
  // The network stack comes first; without it nothing else is touched.
  if (!m_startNetwork || !m_startNetwork()) {
    std::fprintf(stderr, "gameclient: %s\n", kNetworkFailure);
    os::MessageBox(nullptr, kNetworkFailure, launcher::CaptionFromPath(os::GetExecutablePath()), os::mb::Ok);
    return false;
  }

  // The package stays open for the whole run: the windows load pictures from it.
  if (!m_config.OpenPackage()) return false;
  if (!m_config.LoadIni(CGameConfig::kIniItem)) return false;
  if (!m_config.Parse()) {
    std::fprintf(stderr, "gameclient: the package has no link (linkCount below 1); nothing to show\n");
    return false;
  }
  if (!m_config.LoadBitmap(CGameConfig::kMainPictureItem, m_pMainImage)) return false;

  os::OnTerminateRequest([this] { OnTerminate(); });
  RunWindowSequence(argc, argv);
  return false;
}

void LauncherApp::RunWindowSequence(int argc, char** argv) {
  // A configured first address of 3 or more characters opens the game at once.
  if (m_config.firstUrl.size() > 2) {
    std::printf("gameclient: game address %s\n", m_config.firstUrl.c_str());
    return;
  }

  const std::string startUrl = argc >= 2 && argv[1] ? argv[1] : "";
  m_pLauncher = std::make_unique<CLauncherTranslucentDlg>(std::move(m_pMainImage), startUrl, *this);
  m_pLauncher->DoModal();
  if (m_strGameUrl.empty()) return;  // closed without reaching the game
  m_pLauncher.reset();

  // The game window takes over from here; until it runs, the hand-off is reported.
  std::printf("gameclient: game address %s\ngameclient: title %s\n", m_strGameUrl.c_str(), m_config.title.c_str());
  std::fflush(stdout);
}

void LauncherApp::OnTerminate() {
  if (m_pLauncher && m_pLauncher->IsModalRunning()) m_pLauncher->EndModal(os::IDCANCEL);
}

int LauncherApp::ExitInstance() {
  m_pGameDialog = nullptr;
  return 0;
}
