// A launcher package in a temporary directory, an application stand-in that records the
// hand-off, and a run of the launcher's pair on the offscreen layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "launcher/launcher_host.h"
#include "launcher/launcher_standard_dlg.h"
#include "launcher/launcher_translucent_dlg.h"
#include "package_builder.h"

class CTestHost : public ILauncherHost {
 public:
  CGameConfig config;
  std::vector<std::string> gameUrls;
  CGameConfig& GetConfig() override { return config; }
  void SetGameUrl(const char* url) override { gameUrls.emplace_back(url); }
};

// The INI text of a launcher package: a login browser, a link, a minimise and a close
// button (pictures 2, 3 and 4), plus `extra` global keys and `extraLinks` sections.
std::string LauncherIni(const std::string& extraGlobal = "", int linkCount = 4, const std::string& extraLinks = "");
// The package's items: the INI, the main picture and the buttons' pictures.
std::vector<PackageItem> LauncherItems(const std::string& ini);

class LauncherRun {
 public:
  // Writes the package into a fresh current directory and reads it as the application does.
  explicit LauncherRun(const std::vector<PackageItem>& items);
  ~LauncherRun();
  // Runs the launcher with `startUrl`; `during` drives it while its modal loop runs.
  int Run(const std::string& startUrl, std::function<void()> during);

  CTestHost host;
  std::unique_ptr<CLauncherTranslucentDlg> dialog;
  CLauncherStandardDlg& Front() const;
  CWebBrowserEx& Browser(std::size_t i = 0) const;

 private:
  CTempDirectory m_dir;
};
