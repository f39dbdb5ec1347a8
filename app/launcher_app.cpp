#include "app/launcher_app.h"

#include <cstdio>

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
    os::MessageBox(nullptr, kNetworkFailure, "gameclient", os::mb::Ok);
    return false;
  }
  m_bNetworkStarted = true;

  // The package stays open for the whole run: the windows load pictures from it.
  if (!m_config.OpenPackage()) return false;
  if (!m_config.LoadIni(CGameConfig::kIniItem)) return false;
  if (!m_config.Parse()) {
    std::fprintf(stderr, "gameclient: the package has no link (linkCount below 1); nothing to show\n");
    return false;
  }
  if (!m_config.LoadBitmap(CGameConfig::kMainPictureItem, m_pMainImage)) return false;

  RunWindowSequence(argc, argv);
  return false;
}

void LauncherApp::RunWindowSequence(int, char**) {
  // The launcher and the game window join here as they are built.
}

int LauncherApp::ExitInstance() {
  m_pGameDialog = nullptr;
  return 0;
}
