// The records of the configuration: the global section's and the entries of its
// repeated sections. Fields carry the names of their INI keys and start at their
// defaults; what reads and writes them is the field table (config/record_fields.h).
#pragma once

#include <string>

#include "config/webgl_choice.h"
#include "os/types.h"

// Section "global", the lists apart (CGameConfig derives from it).
struct GlobalRecord {
  std::string gameheader;
  int top = 0;
  int left = 0;
  int right = 0;
  int bottom = 0;
  int topLeftImage = 0;
  int topRightImage = 0;
  int bottomLeftImage = 0;
  int bottomRight = 0;
  int topImage = 0;
  int leftImage = 0;
  int logx = 0;
  int logy = 0;
  int titlex = 0;
  int titley = 0;
  int titleWidth = 0;
  int titleHeight = 0;
  int htmlHeadHeight = 0;
  std::string title;  // writable: the launcher composes the game's title into it
  std::string firstUrl;
  std::string notityTitle;
  std::string notifyCloseTitle;
  std::string clearFlashTitle;
  std::string clearFlashMsg;
  std::string versionUrl;
  std::string exeUrl;
  int port = 80;
  std::string server;
  std::string version;
  std::string closeMsg;
  os::Colour titleColor = 16777215;
  os::Colour loginCenterColor = 16777215;
  int minGameWidth = 800;
  int minGameHeight = 600;
  std::string urlplatform;
  std::string platform;
  std::string gkey;
  std::string skey;  // writable: the game window stores the server key of the game URL
  std::string sign;  // the signing key: never print, log or show it
  std::string maxheader;
  std::string serverindexheader;
  // Whether the game's pages get WebGL: "on" for a 3D game, "off", else auto (offered
  // where GL runs on a GPU).
  WebglChoice webgl = WebglChoice::Auto;
};

// Section "link%d": a launcher button or the launcher's browser.
struct LinkEntry {
  std::string url = "_blank";
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int type = 0;

  friend bool operator==(const LinkEntry&, const LinkEntry&) = default;
};

// Section "menu%d".
struct MenuEntry {
  std::string title;
  int type = 0;
  int shortCut = 0;

  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// Section "gamePic%d": a rectangle of config/style.png; for a button's pictures,
// interval is the vertical gap between its state pictures.
struct GamePicEntry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int interval = 0;
  int count = 0;

  friend bool operator==(const GamePicEntry&, const GamePicEntry&) = default;
};

// Section "gamebutton%d": a skinned button of the game window. picWidth/picHeight
// come from the picture `image` (1-based into the picture list); they stay 0 when
// `image` names no picture.
struct GameButtonEntry {
  int x = 0;
  int y = 0;
  int type = 0;
  int image = 0;
  os::Colour color = 16777215;
  int shortCut = 0;
  std::string title;
  std::string url;
  std::string tips;
  int picWidth = 0;
  int picHeight = 0;

  friend bool operator==(const GameButtonEntry&, const GameButtonEntry&) = default;
};
