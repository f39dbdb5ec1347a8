// What the launcher needs of the application that runs it: the configuration it reads
// (and whose title it extends at the hand-off) and where the game address goes.
#pragma once

class CGameConfig;

class ILauncherHost {
 public:
  virtual ~ILauncherHost() = default;
  virtual CGameConfig& GetConfig() = 0;
  // Called once, when the launcher has recognised the navigation to the game.
  virtual void SetGameUrl(const char* url) = 0;
};
