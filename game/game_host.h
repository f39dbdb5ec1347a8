// What the game window asks of the application: the configuration, the running game
// window (for the script bridge, which may find none), the application's icon, the
// notice the game's page shows when it needs WebGL and gets none, and where the pages
// of its closed browsers go to leave before the run ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "os/picture.h"

class IGameWindowCommands;
class LeavingPages;

class IGameHost {
 public:
  virtual ~IGameHost() = default;
  virtual CGameConfig& GetConfig() = 0;
  virtual IGameWindowCommands* GetGameWindow() = 0;
  virtual std::unique_ptr<os::Picture> LoadIcon() = 0;
  virtual LeavingPages& GetLeavingPages() = 0;
  // The notice's lines, one paragraph each; none when pages get WebGL.
  virtual const std::vector<std::string>& WebglNotice() const = 0;
};
