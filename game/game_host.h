// What the game window asks of the application: the configuration, the running game
// window (for the script bridge, which may find none) and the application's icon.
#pragma once

#include <memory>

#include "config/game_config.h"
#include "os/picture.h"

class IGameWindowCommands;

class IGameHost {
 public:
  virtual ~IGameHost() = default;
  virtual CGameConfig& GetConfig() = 0;
  virtual IGameWindowCommands* GetGameWindow() = 0;
  virtual std::unique_ptr<os::Picture> LoadIcon() = 0;
};
