// The application object: start-up, the window sequence and shut-down of one run.
// Start-up prepares the network stack and reads the whole configuration package before
// any window exists; then at most two modal windows run one after the other (the
// launcher, whose only lasting result is the game URL, and the game window).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/leaving_pages.h"
#include "config/game_config.h"
#include "game/game_host.h"
#include "launcher/launcher_host.h"
#include "os/browser.h"
#include "os/picture.h"
#include "os/rendering.h"

class CGameDialog;
class CLauncherTranslucentDlg;

class LauncherApp : public ILauncherHost, public IGameHost {
 public:
  LauncherApp();
  ~LauncherApp() override;
  LauncherApp(const LauncherApp&) = delete;
  LauncherApp& operator=(const LauncherApp&) = delete;

  CGameConfig& GetConfig() override { return m_config; }
  // The running game window, or none before it exists and once shut-down has begun.
  CGameDialog* GetGameDialog() const { return m_pGameDialog.get(); }
  IGameWindowCommands* GetGameWindow() override;
  std::unique_ptr<os::Picture> LoadIcon() override;
  LeavingPages& GetLeavingPages() override { return m_leavingPages; }
  const std::vector<std::string>& WebglNotice() const override { return m_webglNotice; }
  // Called once by the launcher when it has recognised the navigation to the game.
  void SetGameUrl(const char* url) override { m_strGameUrl = url ? url : ""; }
  const std::string& GetGameUrl() const { return m_strGameUrl; }
  // Whether the application still holds the decoded main picture (before a window takes it).
  bool HoldsMainPicture() const { return m_pMainImage != nullptr; }

  // Start-up and the window sequence. Returns false in every case: when it returns,
  // the run is over and ExitInstance follows.
  bool InitInstance(int argc, char** argv);
  int ExitInstance();

  // The machine's rendering facts, read before the toolkit started; start-up completes
  // the rendering choice from them and the package's setting.
  void SetRenderingFacts(const os::RenderingFacts& facts) { m_renderingFacts = facts; }

  // The network stack's start, replaceable for tests.
  void SetNetworkStarter(std::function<bool()> starter) { m_startNetwork = std::move(starter); }

  // Message shown when the network stack cannot start.
  static constexpr const char* kNetworkFailure = "网络初始化失败";

 private:
  // The options of the first window's browser: the launcher's, or the game window's.
  os::BrowserOptions FirstBrowserOptions() const;
  void RunWindowSequence(int argc, char** argv);
  void RunGameWindow(const std::string& url);
  // A terminate request closes whichever window is running.
  void OnTerminate();

  std::function<bool()> m_startNetwork;
  CGameConfig m_config;
  LeavingPages m_leavingPages;
  std::unique_ptr<os::Picture> m_pMainImage;
  std::unique_ptr<CGameDialog> m_pGameDialog;
  std::unique_ptr<CLauncherTranslucentDlg> m_pLauncher;
  std::string m_strGameUrl;
  os::RenderingFacts m_renderingFacts;
  std::vector<std::string> m_webglNotice;
};

// The one application object of the process.
LauncherApp& theApp();
