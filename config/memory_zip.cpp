// minizip over a memory range: the I/O functions below stand in for file access, so
// the archive is read where it is mapped.
#include "memory_zip.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

struct Stream {
  const unsigned char* data;
  std::size_t size;
  std::size_t position;
};

// The memory range travels as the "file name" of the open call; each open gets its
// own read position.
voidpf ZCALLBACK OpenMemory(voidpf /*opaque*/, const void* name, int /*mode*/) {
  const auto* range = static_cast<const std::pair<const unsigned char*, std::size_t>*>(name);
  return new Stream{range->first, range->second, 0};
}

uLong ZCALLBACK ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* s = static_cast<Stream*>(stream);
  const std::size_t left = s->size - s->position;
  const std::size_t count = size < left ? size : left;
  std::memcpy(buffer, s->data + s->position, count);
  s->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellMemory(voidpf /*opaque*/, voidpf stream) { return static_cast<Stream*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<Stream*>(stream);
  ZPOS64_T base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = s->position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = s->size;
      break;
    default:
      return -1;
  }
  if (offset > s->size || base > s->size - offset) return -1;
  s->position = static_cast<std::size_t>(base + offset);
  return 0;
}

int ZCALLBACK CloseMemory(voidpf /*opaque*/, voidpf stream) {
  delete static_cast<Stream*>(stream);
  return 0;
}

int ZCALLBACK ErrorMemory(voidpf, voidpf) { return 0; }

unzFile AsZip(void* handle) { return static_cast<unzFile>(handle); }

// Deflate cannot expand data by more than about 1032:1; stored data not at all.
bool DeclaredSizeIsPlausible(const unz_file_info64& info, std::size_t limit) {
  if (info.uncompressed_size > limit) return false;
  if (info.compression_method == 0) return info.uncompressed_size == info.compressed_size;
  return info.uncompressed_size <= info.compressed_size * 1032 + 64;
}

}  // namespace

CMemoryZip::~CMemoryZip() {
  if (m_hZip != nullptr) unzClose(AsZip(m_hZip));
}

std::unique_ptr<CMemoryZip> CMemoryZip::Open(const unsigned char* data, std::size_t size) {
  zlib_filefunc64_def io{};
  io.zopen64_file = OpenMemory;
  io.zread_file = ReadMemory;
  io.zwrite_file = WriteMemory;
  io.ztell64_file = TellMemory;
  io.zseek64_file = SeekMemory;
  io.zclose_file = CloseMemory;
  io.zerror_file = ErrorMemory;
  io.opaque = nullptr;
  const std::pair<const unsigned char*, std::size_t> range{data, size};
  unzFile handle = unzOpen2_64(&range, &io);
  if (handle == nullptr) return nullptr;
  return std::unique_ptr<CMemoryZip>(new CMemoryZip(handle));
}

bool CMemoryZip::Contains(const std::string& item) const {
  return unzLocateFile(AsZip(m_hZip), item.c_str(), 1) == UNZ_OK;  // 1: case-sensitive
}

CMemoryZip::Result CMemoryZip::Read(const std::string& item, std::size_t limit,
                                    std::vector<unsigned char>& bytes) const {
  bytes.clear();
  unzFile zip = AsZip(m_hZip);
  if (unzLocateFile(zip, item.c_str(), 1) != UNZ_OK) return Result::NotFound;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return Result::Corrupt;
  if ((info.flag & 1) != 0) return Result::Corrupt;  // encrypted: not ours to read
  if (!DeclaredSizeIsPlausible(info, limit)) return Result::TooLarge;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return Result::Corrupt;

  bytes.resize(static_cast<std::size_t>(info.uncompressed_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::numeric_limits<int>::max());
    const int got = unzReadCurrentFile(zip, bytes.data() + done, static_cast<unsigned>(chunk));
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  // minizip never reads past the declared size; the CRC (checked on close once every
  // declared byte was read) catches data that is longer or different.
  const int closed = unzCloseCurrentFile(zip);
  if (done != bytes.size() || closed != UNZ_OK) {
    bytes.clear();
    return Result::Corrupt;
  }
  return Result::Ok;
}
