// The per-row work of the PNG decoder: undoing the format's row filters and turning 8-bit RGB(A)
// into premultiplied ARGB32 words exactly as cairo's PNG reader rounds. SSE2 where the build has it.
#pragma once

#include <cstddef>

namespace os::png_rows {

// Undoes filter type `filter` (0 to 4) of one row in place and writes its pixels to `out` as
// premultiplied ARGB32 words. `prior` is the row above, already undone (zeros for the first row);
// both hold `length` bytes of pixels of `bytesPerPixel` (3 for RGB, 4 for RGBA). false for an
// unknown filter type.
bool UndoFilter(unsigned filter, unsigned bytesPerPixel, unsigned char* row, const unsigned char* prior,
                std::size_t length, unsigned char* out);

// Whether Paeth rows may use SSE4.1 where the CPU has it (the default); tests turn it off to check
// the SSE2 rows as well.
void AllowSse41(bool allowed);

}  // namespace os::png_rows
