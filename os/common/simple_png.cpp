// The fast PNG decoder: chunk walk, a two-thread inflate / unfilter pipeline, and premultiplication
// exactly as cairo's PNG reader does it.
#include "simple_png.h"

#include <zlib.h>

#include "png_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace os::simple_png {
namespace {

constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The ring of inflated rows holds about this much (at least three rows): enough for the inflater to
// rarely wait for the reader, small enough to stay in cache and on the heap (under malloc's mapping
// threshold, so no fresh pages to fault in each time).
constexpr std::size_t kRingBytes = 112 * 1024;
// Image data up to this size is inflated and then read on the caller's thread alone: a second
// thread would cost more than it saves.
constexpr std::size_t kParallelBytes = 256 * 1024;
// A thread waiting for the other spins this long before it sleeps: a sleeping thread can take long
// to wake (on a virtual machine, its idle CPU too), and is often woken on its partner's CPU, where
// the two then take turns instead of running side by side.
constexpr auto kSpinTime = std::chrono::microseconds(1000);
// Wider or taller pictures are left to the general decoder: cairo's image surfaces go no further,
// and every size computed here stays far from overflowing.
constexpr std::uint32_t kMaxSide = 32767;
constexpr std::size_t kInflateStep = 64 * 1024;  // output published to the other thread at a time

std::uint32_t Read32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }
bool IsCritical(const unsigned char* type) { return (type[0] & 0x20) == 0; }
// Chunk types are four ASCII letters; libpng refuses anything else.
bool IsWellFormedType(const unsigned char* type) {
  return std::all_of(type, type + 4, [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Reads the chunks' data as one stream, byte by byte or in spans.
class ChunkStream {
 public:
  explicit ChunkStream(const std::vector<std::pair<const unsigned char*, std::size_t>>& chunks) : m_chunks(chunks) {}

  bool ReadByte(unsigned char& byte) {
    SkipEmpty();
    if (m_chunk == m_chunks.size()) return false;
    byte = m_chunks[m_chunk].first[m_offset++];
    return true;
  }
  // The rest of the current chunk; empty at the end of the stream.
  std::pair<const unsigned char*, std::size_t> NextSpan() {
    SkipEmpty();
    if (m_chunk == m_chunks.size()) return {nullptr, 0};
    const auto& chunk = m_chunks[m_chunk];
    std::pair<const unsigned char*, std::size_t> span{chunk.first + m_offset, chunk.second - m_offset};
    m_offset = chunk.second;
    return span;
  }
  // Gives back the last `count` bytes of the span NextSpan returned.
  void Unread(std::size_t count) { m_offset -= count; }
  bool AtEnd() {
    SkipEmpty();
    return m_chunk == m_chunks.size();
  }

 private:
  void SkipEmpty() {
    while (m_chunk < m_chunks.size() && m_offset == m_chunks[m_chunk].second) {
      ++m_chunk;
      m_offset = 0;
    }
  }
  const std::vector<std::pair<const unsigned char*, std::size_t>>& m_chunks;
  std::size_t m_chunk = 0;
  std::size_t m_offset = 0;
};

// The rows of the image data pass through a ring of `slots` rows: the inflater writes row after row
// and the reader undoes them in place, each keeping out of the other's rows.
struct RowRing {
  unsigned char* data;
  std::size_t rowBytes;  // with the filter byte
  std::uint32_t slots;
  std::uint32_t rows;
  std::atomic<std::uint32_t> inflated{0};  // rows complete, or kFailed
  std::atomic<std::uint32_t> released{0};  // rows the reader no longer needs: all above its last one
  std::atomic<bool> stop{false};           // the reader gave up

  unsigned char* Row(std::uint32_t row) const { return data + (row % slots) * rowBytes; }
  std::size_t TotalBytes() const { return static_cast<std::size_t>(rows) * rowBytes; }
  std::size_t RingBytes() const { return static_cast<std::size_t>(slots) * rowBytes; }
};

constexpr std::uint32_t kFailed = std::numeric_limits<std::uint32_t>::max();

void CpuRelax() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Returns once `value` is no longer `old`.
void WaitWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  const auto giveUp = std::chrono::steady_clock::now() + kSpinTime;
  for (unsigned i = 1;; ++i) {
    if (value.load(std::memory_order_acquire) != old) return;
    CpuRelax();
    if (i % 64 == 0 && std::chrono::steady_clock::now() > giveUp) break;
  }
  value.wait(old, std::memory_order_acquire);
}

// Inflates the zlib stream of the IDAT chunks into the ring, exactly `rows` rows of it. The inflate
// is raw: the reader sums the zlib checksum of the rows (with a faster Adler-32 than zlib's own),
// which evens out the two threads' work.
class Inflater {
 public:
  Inflater(const std::vector<std::pair<const unsigned char*, std::size_t>>& chunks, RowRing& ring)
      : m_stream(chunks), m_ring(ring) {}

  std::uint32_t ExpectedAdler() const { return m_adler; }

  void Run() {
    const bool ok = Inflate();
    m_ring.inflated.store(ok ? m_ring.rows : kFailed, std::memory_order_release);
    m_ring.inflated.notify_all();
  }

 private:
  bool ReadHeader() {
    unsigned char cmf = 0;
    unsigned char flg = 0;
    if (!m_stream.ReadByte(cmf) || !m_stream.ReadByte(flg)) return false;
    const bool deflate = (cmf & 0x0f) == 8 && (cmf >> 4) <= 7;
    const bool noDictionary = (flg & 0x20) == 0;
    return deflate && noDictionary && ((cmf << 8) | flg) % 31 == 0;
  }

  bool ReadTrailer() {
    for (int i = 0; i < 4; ++i) {
      unsigned char byte = 0;
      if (!m_stream.ReadByte(byte)) return false;
      m_adler = (m_adler << 8) | byte;
    }
    return m_stream.AtEnd();  // nothing may follow the stream
  }

  // Room to write at `produced` (bytes from the image data's start) without touching a row the
  // reader still needs; waits for the reader when the ring is full.
  std::size_t Room(std::size_t produced) {
    const std::size_t total = m_ring.TotalBytes();
    for (;;) {
      if (m_ring.stop.load(std::memory_order_relaxed)) return 0;
      const std::uint32_t released = m_ring.released.load(std::memory_order_acquire);
      const std::size_t limit = std::min(total, (static_cast<std::size_t>(released) + m_ring.slots) * m_ring.rowBytes);
      if (limit > produced || produced == total) {
        const std::size_t toRingEnd = m_ring.RingBytes() - produced % m_ring.RingBytes();
        return std::min({kInflateStep, limit - produced, toRingEnd});
      }
      WaitWhileEqual(m_ring.released, released);
    }
  }

  bool Inflate() {
    if (!ReadHeader()) return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
    const std::size_t total = m_ring.TotalBytes();
    std::size_t produced = 0;
    for (auto span = m_stream.NextSpan(); span.second != 0; span = m_stream.NextSpan()) {
      z.next_in = const_cast<unsigned char*>(span.first);
      z.avail_in = static_cast<uInt>(span.second);  // a chunk holds at most 2^31 - 1 bytes
      while (z.avail_in != 0) {
        if (m_ring.stop.load(std::memory_order_relaxed)) return false;
        // With the image full, inflate still gets to read the end of the stream; any more image
        // data leaves it without progress (Z_BUF_ERROR).
        const std::size_t room = Room(produced);
        if (room == 0 && produced != total) return false;
        unsigned char* const before = m_ring.data + produced % m_ring.RingBytes();
        z.next_out = before;
        z.avail_out = static_cast<uInt>(room);
        const int status = inflate(&z, Z_NO_FLUSH);
        produced += static_cast<std::size_t>(z.next_out - before);
        if (status == Z_STREAM_END) {
          if (produced != total) return false;
          m_stream.Unread(z.avail_in);
          return ReadTrailer();
        }
        if (status != Z_OK) return false;
        m_ring.inflated.store(static_cast<std::uint32_t>(produced / m_ring.rowBytes), std::memory_order_release);
        m_ring.inflated.notify_all();
      }
    }
    return false;  // the stream ended early
  }

  ChunkStream m_stream;
  RowRing& m_ring;
  std::uint32_t m_adler = 0;  // the checksum the stream ends with
};

// Undoes the rows' filters as they arrive, sums the zlib checksum and writes the pixels; gives each
// row above back to the inflater once it is done with it.
class RowReader {
 public:
  RowReader(RowRing& ring, unsigned channels, unsigned char* pixels, std::size_t stride)
      : m_ring(ring), m_channels(channels), m_pixels(pixels), m_stride(stride), m_zeros(ring.rowBytes - 1, 0) {}

  bool Ok() const { return m_ok; }
  std::uint32_t Adler() const { return m_adler; }

  void Run() noexcept {
    const std::size_t rowBytes = m_ring.rowBytes - 1;
    const unsigned char* prior = m_zeros.data();
    for (std::uint32_t y = 0; y < m_ring.rows && m_ok; ++y) {
      std::uint32_t inflated = m_ring.inflated.load(std::memory_order_acquire);
      while (inflated <= y) {
        WaitWhileEqual(m_ring.inflated, inflated);
        inflated = m_ring.inflated.load(std::memory_order_acquire);
      }
      unsigned char* row = m_ring.Row(y);
      m_ok = inflated != kFailed;
      if (m_ok) {
        m_adler = png_rows::Adler32(m_adler, row, m_ring.rowBytes);
        m_ok = png_rows::UndoFilter(row[0], m_channels, row + 1, prior, rowBytes,
                                    m_pixels + static_cast<std::size_t>(y) * m_stride);
      }
      if (!m_ok) break;
      prior = row + 1;
      // The row above is no longer needed; this one is, as the next one's prior.
      m_ring.released.store(y, std::memory_order_release);
      m_ring.released.notify_one();
    }
    if (!m_ok) {
      m_ring.stop.store(true, std::memory_order_relaxed);
      m_ring.released.store(m_ring.rows, std::memory_order_release);  // wakes a waiting inflater
      m_ring.released.notify_one();
    }
  }

 private:
  RowRing& m_ring;
  unsigned m_channels;
  unsigned char* m_pixels;
  std::size_t m_stride;
  const std::vector<unsigned char> m_zeros;
  std::uint32_t m_adler = 1;
  bool m_ok = true;
};

}  // namespace

std::optional<SimplePng> SimplePng::Parse(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    return std::nullopt;
  }
  SimplePng png;
  bool idatSeen = false;
  bool idatClosed = false;
  for (std::size_t pos = sizeof kSignature;;) {
    if (size - pos < 12) return std::nullopt;
    const std::uint32_t length = Read32(data + pos);
    if (length > 0x7fffffffu || size - pos - 12 < length) return std::nullopt;
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    if (!IsWellFormedType(type)) return std::nullopt;
    if (crc32(0, type, length + 4) != Read32(body + length)) return std::nullopt;
    const bool first = pos == sizeof kSignature;
    pos += 12 + std::size_t{length};
    if (first != IsType(type, "IHDR")) return std::nullopt;
    if (first) {
      if (length != 13) return std::nullopt;
      png.m_width = Read32(body);
      png.m_height = Read32(body + 4);
      const unsigned bitDepth = body[8], colourType = body[9];
      const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;  // compression, filter, interlace
      if (png.m_width == 0 || png.m_height == 0 || png.m_width > kMaxSide || png.m_height > kMaxSide || bitDepth != 8 ||
          (colourType != 2 && colourType != 6) || !plain) {
        return std::nullopt;
      }
      png.m_channels = colourType == 6 ? 4 : 3;
      continue;
    }
    if (IsType(type, "IDAT")) {
      if (idatClosed) return std::nullopt;
      idatSeen = true;
      if (length != 0) png.m_idat.emplace_back(body, length);
      continue;
    }
    idatClosed = idatSeen;
    if (IsType(type, "IEND")) return idatSeen ? std::optional<SimplePng>(std::move(png)) : std::nullopt;
    // A palette or transparency chunk, or any critical chunk unknown here, is the general
    // decoder's.
    if (IsCritical(type) || IsType(type, "tRNS")) return std::nullopt;
  }
}

bool SimplePng::DecodeInto(unsigned char* pixels, std::size_t stride) const {
  const std::size_t rowBytes = RowBytes();
  const std::size_t total = static_cast<std::size_t>(m_height) * (rowBytes + 1);
  // The whole image inflated before it is read: small ones, and on one CPU, where the two
  // threads would only take turns (and spin while waiting for each other).
  static const bool oneCpu = std::thread::hardware_concurrency() == 1;
  const bool alone = total <= kParallelBytes || oneCpu;
  const auto slots = alone || total <= kRingBytes
                         ? m_height
                         : static_cast<std::uint32_t>(std::max<std::size_t>(3, kRingBytes / (rowBytes + 1)));
  const auto data = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(slots) * (rowBytes + 1));
  RowRing ring{data.get(), rowBytes + 1, slots, m_height};
  Inflater inflater(m_idat, ring);
  RowReader reader(ring, m_channels, pixels, stride);

  if (alone) {
    inflater.Run();
    reader.Run();
  } else {
    // The inflater keeps this thread: it starts at once, while the reader's thread may take a while
    // to get a CPU and then catches up.
    std::thread worker;
    try {
      worker = std::thread([&reader] { reader.Run(); });
    } catch (const std::system_error&) {
      return false;  // no second thread: the general decoder streams it instead
    }
    inflater.Run();
    worker.join();
  }
  // Both have published their ends before the join returns.
  return reader.Ok() && ring.inflated.load(std::memory_order_acquire) == m_height &&
         reader.Adler() == inflater.ExpectedAdler();
}

}  // namespace os::simple_png
