// The application's icon: a dark red tile with a gold frame and a gold "游". It is drawn
// by the program's own code at any size for the installed icon theme; the window icon
// is that drawing at kWindowIconSize, made at build time and kept as PNG bytes, so the
// client neither loads the CJK font nor lays out text for it at start.
#pragma once

#include <memory>
#include <span>

#include "os/picture.h"

// Pixels of a side of the icon the game window shows (the desktop scales it).
inline constexpr int kWindowIconSize = 64;

std::unique_ptr<os::Picture> DrawApplicationIcon(int size);

// The PNG of DrawApplicationIcon(kWindowIconSize), generated at build time.
std::span<const unsigned char> ApplicationIconPng();
