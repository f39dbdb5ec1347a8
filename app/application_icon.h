// The application's icon, drawn by the program itself at any size: the game window's
// icon in the task bar and, later, the notification-area icon.
#pragma once

#include <memory>

#include "os/picture.h"

std::unique_ptr<os::Picture> DrawApplicationIcon(int size);
