/*
 * Builds zip packages and PNG pictures for tests, both valid and deliberately broken, and gives a
 * test a directory of its own to keep them in. For ordinary items WriteZip lets minizip compress
 * and work out the CRC; for broken ones it passes on ready-made bytes with a size and CRC of its
 * own choosing, so that an item can misstate its contents. MakePng draws a picture and reads the
 * saved file back, while MakePngHeader and MakeBlankPng assemble the chunks by hand. A failing
 * minizip call throws std::runtime_error with the call's name.
 */
#include "package_builder.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "os/canvas.h"
#include "os/picture.h"

// The old directory is recorded before anything changes, and m_previous must stay declared first
// for that. If mkdtemp fails, the current directory has not moved yet, which matters because the
// destructor does not run after a throwing constructor.
CTempDirectory::CTempDirectory() : m_previous(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lc-config-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
  std::filesystem::current_path(m_path);
}

CTempDirectory::~CTempDirectory() {
  // The error_code overloads keep the destructor from throwing. The old directory is restored
  // first, so the one being removed is no longer the current one.
  std::error_code ignored;
  std::filesystem::current_path(m_previous, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

namespace {

// Raw deflate (no zlib header), as zip items hold it.
std::string Deflate(std::string_view data) {
  z_stream stream{};
  // Negative window bits tell zlib to write raw deflate, without its header and checksum.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound must come after the init, whose settings it uses. With that much room a single
  // Z_FINISH call completes the stream, and total_out then gives the real length.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

uLong Crc(std::string_view data) {
  return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}

void Check(int rc, const char* what) {
  if (rc != ZIP_OK) throw std::runtime_error(what);
}

// The 1 among the arguments is minizip's raw flag: the bytes are stored as given, and the size and
// CRC passed at the close are recorded without being compared with them.
void WriteRaw(zipFile zip, const PackageItem& item, std::string_view raw, std::uint64_t declared, uLong crc) {
  zip_fileinfo info{};
  Check(zipOpenNewFileInZip2_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_BEST_COMPRESSION, 1, 0),
        "zipOpenNewFileInZip2_64");
  Check(zipWriteInFileInZip(zip, raw.data(), static_cast<unsigned>(raw.size())), "zipWriteInFileInZip");
  Check(zipCloseFileInZipRaw64(zip, declared, crc), "zipCloseFileInZipRaw64");
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<PackageItem>& items) {
  zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("zipOpen64 failed");
  for (const PackageItem& item : items) {
    using Kind = PackageItem::Kind;
    switch (item.kind) {
      case Kind::Deflated:
      case Kind::Stored: {
        zip_fileinfo info{};
        // Method 0 is the zip format's plain storage, so the compression level has no effect on
        // such an item.
        const int method = item.kind == Kind::Stored ? 0 : Z_DEFLATED;
        Check(zipOpenNewFileInZip64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                    Z_BEST_COMPRESSION, 0),
              "zipOpenNewFileInZip64");
        Check(zipWriteInFileInZip(zip, item.data.data(), static_cast<unsigned>(item.data.size())),
              "zipWriteInFileInZip");
        Check(zipCloseFileInZip(zip), "zipCloseFileInZip");
        break;
      }
      case Kind::BadCrc:
        // Flipping the lowest bit gives a CRC that differs from the right one whatever the data
        // is.
        WriteRaw(zip, item, Deflate(item.data), item.data.size(), Crc(item.data) ^ 0x1u);
        break;
      case Kind::ShortData:
        // The CRC is right and only the size is wrong: an item of 10 bytes declares 110, so its
        // data ends 100 bytes early.
        WriteRaw(zip, item, Deflate(item.data), item.data.size() + 100, Crc(item.data));
        break;
      case Kind::DeclaredSize:
        WriteRaw(zip, item, Deflate(item.data), item.declaredSize, Crc(item.data));
        break;
      case Kind::GarbageDeflate:
        // The size and CRC are those of the bytes as given, which were never compressed although
        // the item is marked as deflated.
        WriteRaw(zip, item, item.data, item.data.size(), Crc(item.data));
        break;
    }
  }
  // Closing writes the central directory, without which the archive's items cannot be listed.
  Check(zipClose(zip, nullptr), "zipClose");
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  // Opening at the end makes tellg give the file's size; the seek back to 0 must come before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string MakePng(int width, int height, os::Colour colour) {
  auto picture = os::Picture::Create(width, height);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect(os::Rect::FromXYWH(0, 0, width, height), colour);
  }
  // The process id keeps test programs running side by side from writing to the same file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("lc-png-" + std::to_string(getpid()));
  picture->SavePng(file.string().c_str());
  std::string bytes = ReadFileBytes(file);
  std::filesystem::remove(file);
  return bytes;
}

namespace {

// PNG integers have their highest byte first: 40 becomes 00 00 00 28 in hexadecimal.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers the type and the data, hence the joined
// string.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  AppendBigEndian(out, static_cast<std::uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string MakePngHeader(std::uint32_t width, std::uint32_t height) {
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  // The explicit count of 5 is needed because the text holds zero bytes; as a plain C string it
  // would end after the first character.
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  return png;
}

// A row is rounded up to whole bytes: for a width of 10 it is 1 + (10 + 7) / 8 = 3 bytes. Only one
// row and the compressed stream are held in memory, never the whole picture.
std::string MakeBlankPng(std::uint32_t width, std::uint32_t height) {
  // Each row: filter byte 0, then width bits of black; deflated as one stream.
  const std::size_t row = 1 + (static_cast<std::size_t>(width) + 7) / 8;
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  const std::string zeros(row, '\0');
  std::string compressed;
  char out[65536];
  // The loop makes one pass more than there are rows; that last pass has no input and only
  // finishes the stream.
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = last ? 0 : static_cast<uInt>(row);
    // A full output buffer may mean that more is waiting, so deflate is called again until it
    // leaves some room.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);

  std::string png = MakePngHeader(width, height);
  AppendChunk(png, "IDAT", compressed);
  AppendChunk(png, "IEND", "");
  return png;
}

// The text starts with the [global] line, and tests insert further keys straight after it, so that
// line must stay as it is.
std::string MinimalIni() {
  return "[global]\n"
         "title=Demo\n"
         "linkCount=1\n"
         "picCount=2\n"
         "gameButtonCount=1\n"
         "[link1]\n"
         "url=http://127.0.0.1/login\n"
         "type=4\n"
         "[gamePic1]\n"
         "width=10\n"
         "height=11\n"
         "[gamePic2]\n"
         "x=4\n"
         "width=20\n"
         "height=21\n"
         "[gamebutton1]\n"
         "type=5\n"
         "image=2\n";
}

std::vector<PackageItem> ValidPackageItems() {
  return {
      {"config/cg.txt", MinimalIni()},
      {"config/main1.png", MakePng(40, 30, os::Rgb(200, 20, 20))},
      {"config/style.png", MakePng(64, 48, os::Rgb(20, 200, 20))},
  };
}
