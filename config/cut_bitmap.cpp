/*
 * Leaves the cutting, edge cases included, to the source picture.
 */
#include "config/cut_bitmap.h"

std::unique_ptr<os::Picture> CutBitmap(const os::Picture& source, int x, int y, int width, int height) {
  return source.Cut(x, y, width, height);
}
