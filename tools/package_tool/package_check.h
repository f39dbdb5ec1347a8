// The operator's check of a configuration package: what the client's start-up would
// report for it, and every problem its windows would meet later.
#pragma once

#include <string>
#include <vector>

#include "config/game_config.h"

struct PackageProblem {
  bool fatal;        // start-up would fail
  std::string text;
};

struct ShownMessage {
  std::string text;
  std::string caption;
};

struct PackageReport {
  bool startupOk = false;
  std::string stoppedAt;               // the start-up step that failed, when one did
  std::vector<ShownMessage> messages;  // the message boxes start-up would show
  bool parsed = false;                 // whether the record below was filled
  std::vector<PackageProblem> problems;
  bool HasFatal() const;
};

// Runs start-up's steps on the package at `path` with `config`, then checks what the
// launcher, the game window and the GM chat window would read.
PackageReport CheckPackage(const std::string& path, CGameConfig& config);
