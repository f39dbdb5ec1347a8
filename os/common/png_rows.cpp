// Row filters and pixel conversion of the PNG decoder.
#include "png_rows.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <smmintrin.h>
#endif

namespace os::png_rows {
namespace {

#if defined(__SSE2__)
// One pixel at a time in 16-bit lanes: the pixel to the left feeds the next, so the bytes of a
// pixel are what can go side by side.
template <unsigned Bpp>
__m128i LoadPixel(const unsigned char* p) {
  std::uint32_t word = 0;
  std::memcpy(&word, p, Bpp);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), _mm_setzero_si128());
}

template <unsigned Bpp>
void StorePixel(unsigned char* p, __m128i lanes) {
  const auto word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
  std::memcpy(p, &word, Bpp);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// A pixel's 16-bit lanes (R G B and A or 0) as a premultiplied ARGB32 word, rounded as cairo does
// (alpha * colour / 255 to nearest): alpha * colour + 0x80 stays below 2^16, and so does that plus
// itself shifted right by 8.
template <unsigned Bpp>
std::uint32_t ArgbOfLanes(__m128i lanes) {
  const __m128i bgra = _mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 0, 1, 2));
  if constexpr (Bpp == 3) {
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bgra, bgra))) | 0xff000000u;
  } else {
    const __m128i colourLanes = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, 255, 0, 0, 0);  // alpha times 255 stays alpha
    const __m128i alpha = _mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane);
    const __m128i temp = _mm_add_epi16(_mm_mullo_epi16(bgra, factor), _mm_set1_epi16(0x80));
    const __m128i product = _mm_srli_epi16(_mm_add_epi16(temp, _mm_srli_epi16(temp, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(product, product)));
  }
}

template <unsigned Bpp>
void ToArgb32(const unsigned char* in, unsigned char* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x, in += Bpp, out += 4) {
    const std::uint32_t word = ArgbOfLanes<Bpp>(LoadPixel<Bpp>(in));
    std::memcpy(out, &word, 4);
  }
}

// The Paeth predictor of one pixel from its left (a), upper (b) and upper left (c) neighbours,
// given pa = |b - c| and bc = b - c, which do not wait for a.
struct PredictSse2 {
  static __m128i Of(__m128i a, __m128i b, __m128i c, __m128i pa, __m128i bc) {
    const __m128i ac = _mm_sub_epi16(a, c);  // p - b
    const __m128i ca = _mm_sub_epi16(c, a);
    const __m128i pb = _mm_max_epi16(ac, ca);
    const __m128i pc = _mm_max_epi16(_mm_add_epi16(ac, bc), _mm_sub_epi16(ca, bc));  // |p - c|
    // a unless something is nearer; then b unless c is nearer, as the format orders ties
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i bOrC = Select(_mm_cmpgt_epi16(pb, pc), c, b);
    return Select(notA, bOrC, a);
  }
};

// The same with SSSE3's absolute value and SSE4.1's blend: fewer steps between one pixel and the
// next.
struct PredictSse41 {
  __attribute__((target("sse4.1"))) static __m128i Of(__m128i a, __m128i b, __m128i c, __m128i pa, __m128i bc) {
    const __m128i ac = _mm_sub_epi16(a, c);
    const __m128i pb = _mm_abs_epi16(ac);
    const __m128i pc = _mm_abs_epi16(_mm_add_epi16(ac, bc));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i bOrC = _mm_blendv_epi8(b, c, _mm_cmpgt_epi16(pb, pc));
    return _mm_blendv_epi8(a, bOrC, notA);
  }
};

// Paeth is bound by each pixel waiting for the one to its left, which leaves room to write the
// pixel out in the same pass.
template <unsigned Bpp, typename Predict>
void PaethRow(unsigned char* cur, const unsigned char* prior, std::size_t n, unsigned char* out) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = zero;  // left
  __m128i c = zero;  // upper left
  for (std::size_t i = 0; i < n; i += Bpp, out += 4) {
    const __m128i b = LoadPixel<Bpp>(prior + i);
    const __m128i bc = _mm_sub_epi16(b, c);  // p - a
    const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
    // A byte-wise add keeps each lane's high byte zero: the sum wraps as the format says.
    a = _mm_add_epi8(LoadPixel<Bpp>(cur + i), Predict::Of(a, b, c, pa, bc));
    StorePixel<Bpp>(cur + i, a);
    const std::uint32_t word = ArgbOfLanes<Bpp>(a);
    std::memcpy(out, &word, 4);
    c = b;
  }
}

// Flattened: the row loop and the predictor are compiled here, for SSE4.1.
template <unsigned Bpp>
__attribute__((target("sse4.1"), flatten)) void UndoPaethSse41(unsigned char* cur, const unsigned char* prior,
                                                               std::size_t n, unsigned char* out) {
  PaethRow<Bpp, PredictSse41>(cur, prior, n, out);
}

std::atomic<bool> g_sse41Allowed{true};

template <unsigned Bpp>
void UndoPaeth(unsigned char* cur, const unsigned char* prior, std::size_t n, unsigned char* out) {
  static const bool sse41 = __builtin_cpu_supports("sse4.1");
  if (sse41 && g_sse41Allowed.load(std::memory_order_relaxed)) {
    UndoPaethSse41<Bpp>(cur, prior, n, out);
  } else {
    PaethRow<Bpp, PredictSse2>(cur, prior, n, out);
  }
}
#else
// cairo's rounding: alpha * colour / 255, rounded to nearest.
inline std::uint32_t MultiplyAlpha(std::uint32_t alpha, std::uint32_t colour) {
  const std::uint32_t temp = alpha * colour + 0x80;
  return (temp + (temp >> 8)) >> 8;
}

template <unsigned Bpp>
void ToArgb32(const unsigned char* in, unsigned char* out, std::uint32_t width);

template <>
void ToArgb32<4>(const unsigned char* in, unsigned char* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x, in += 4, out += 4) {
    const std::uint32_t alpha = in[3];
    std::uint32_t word = 0;
    if (alpha == 0xff) {
      word = 0xff000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    } else if (alpha != 0) {
      word = (alpha << 24) | (MultiplyAlpha(alpha, in[0]) << 16) | (MultiplyAlpha(alpha, in[1]) << 8) |
             MultiplyAlpha(alpha, in[2]);
    }
    std::memcpy(out, &word, 4);
  }
}

template <>
void ToArgb32<3>(const unsigned char* in, unsigned char* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x, in += 3, out += 4) {
    const std::uint32_t word = 0xff000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    std::memcpy(out, &word, 4);
  }
}

template <unsigned Bpp>
void UndoPaeth(unsigned char* cur, const unsigned char* prior, std::size_t n, unsigned char* out) {
  for (unsigned i = 0; i < Bpp; ++i) cur[i] = static_cast<unsigned char>(cur[i] + prior[i]);
  for (std::size_t i = Bpp; i < n; ++i) {
    const int a = cur[i - Bpp];
    const int b = prior[i];
    const int c = prior[i - Bpp];
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
    cur[i] = static_cast<unsigned char>(cur[i] + predictor);
  }
  ToArgb32<Bpp>(cur, out, static_cast<std::uint32_t>(n / Bpp));
}
#endif

template <unsigned Bpp>
void UndoSub(unsigned char* cur, std::size_t n) {
#if defined(__SSE2__)
  __m128i left = _mm_setzero_si128();
  for (std::size_t i = 0; i < n; i += Bpp) {
    std::uint32_t word = 0;
    std::memcpy(&word, cur + i, Bpp);
    left = _mm_add_epi8(left, _mm_cvtsi32_si128(static_cast<int>(word)));
    word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(left));
    std::memcpy(cur + i, &word, Bpp);
  }
#else
  for (std::size_t i = Bpp; i < n; ++i) cur[i] = static_cast<unsigned char>(cur[i] + cur[i - Bpp]);
#endif
}

void UndoUp(unsigned char* cur, const unsigned char* prior, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cur + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i), sum);
  }
#endif
  for (; i < n; ++i) cur[i] = static_cast<unsigned char>(cur[i] + prior[i]);
}

template <unsigned Bpp>
bool UndoFilterOf(unsigned filter, unsigned char* cur, const unsigned char* prior, std::size_t n, unsigned char* out) {
  switch (filter) {
    case 0:
      break;
    case 1:
      UndoSub<Bpp>(cur, n);
      break;
    case 2:
      UndoUp(cur, prior, n);
      break;
    case 3:
      for (unsigned i = 0; i < Bpp; ++i) cur[i] = static_cast<unsigned char>(cur[i] + (prior[i] >> 1));
      for (std::size_t i = Bpp; i < n; ++i)
        cur[i] = static_cast<unsigned char>(cur[i] + ((cur[i - Bpp] + prior[i]) >> 1));
      break;
    case 4:
      UndoPaeth<Bpp>(cur, prior, n, out);  // writes the pixels in the same pass
      return true;
    default:
      return false;
  }
  ToArgb32<Bpp>(cur, out, static_cast<std::uint32_t>(n / Bpp));
  return true;
}

}  // namespace

void AllowSse41(bool allowed) {
#if defined(__SSE2__)
  g_sse41Allowed.store(allowed, std::memory_order_relaxed);
#else
  static_cast<void>(allowed);
#endif
}

bool UndoFilter(unsigned filter, unsigned bytesPerPixel, unsigned char* row, const unsigned char* prior,
                std::size_t length, unsigned char* out) {
  return bytesPerPixel == 4 ? UndoFilterOf<4>(filter, row, prior, length, out)
                            : UndoFilterOf<3>(filter, row, prior, length, out);
}

}  // namespace os::png_rows
