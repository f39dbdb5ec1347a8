// The entries of the configuration's repeated sections. Fields carry the names of
// their INI keys; each text field's width (in GB18030 bytes, terminator counted, so a
// field holds at most width - 1 bytes) is in the entry's Width constants.
#pragma once

#include <cstddef>
#include <string>

#include "os/types.h"

// Section "link%d": a launcher button or the launcher's browser.
struct LinkEntry {
  struct Width {
    static constexpr std::size_t url = 256;
  };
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
  struct Width {
    static constexpr std::size_t title = 32;
  };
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
  struct Width {
    static constexpr std::size_t title = 32;
    static constexpr std::size_t url = 256;
    static constexpr std::size_t tips = 32;
  };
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
