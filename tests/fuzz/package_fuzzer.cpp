// Fuzz target: the client's start-up path over a package, as the loader reads it.
// The first byte picks the input's form:
//   even: the bytes are the whole config.zip (the zip reader itself);
//   odd:  the bytes after it are an INI text and a PNG, split at the first "\n#PNG\n",
//         stored by the harness as config/cg.txt and as both pictures of a valid zip,
//         so that mutations reach the INI reader and the PNG decoder past the CRCs.
// Then: OpenPackage, LoadIni, Parse, LoadBitmap (main picture), LoadImage (style).
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "os/message_box.h"

// Start-up failures show a message box; here nobody answers it.
int os::MessageBox(Window*, const std::string&, const std::string&, unsigned) { return 1; }

namespace {

void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A zip archive of stored (uncompressed) items with correct sizes and CRCs.
std::string StoredZip(const std::vector<std::pair<std::string, std::string_view>>& items) {
  std::string zip;
  std::string directory;
  for (const auto& [name, data] : items) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const auto offset = static_cast<std::uint32_t>(zip.size());
    const auto size = static_cast<std::uint32_t>(data.size());
    Put32(zip, 0x04034b50);
    Put16(zip, 20), Put16(zip, 0), Put16(zip, 0), Put16(zip, 0), Put16(zip, 0);
    Put32(zip, crc), Put32(zip, size), Put32(zip, size);
    Put16(zip, static_cast<unsigned>(name.size())), Put16(zip, 0);
    zip += name;
    zip += data;
    Put32(directory, 0x02014b50);
    Put16(directory, 20), Put16(directory, 20), Put16(directory, 0), Put16(directory, 0);
    Put16(directory, 0), Put16(directory, 0);
    Put32(directory, crc), Put32(directory, size), Put32(directory, size);
    Put16(directory, static_cast<unsigned>(name.size())), Put16(directory, 0), Put16(directory, 0);
    Put16(directory, 0), Put16(directory, 0), Put32(directory, 0), Put32(directory, offset);
    directory += name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0), Put16(zip, 0);
  Put16(zip, static_cast<unsigned>(items.size())), Put16(zip, static_cast<unsigned>(items.size()));
  Put32(zip, static_cast<std::uint32_t>(directory.size())), Put32(zip, directoryOffset);
  Put16(zip, 0);
  return zip;
}

// The package lives in one memory file, rewritten for each input.
const std::string& PackagePath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(memfd_create("config.zip", 0));
  return path;
}

void WritePackage(std::string_view bytes) {
  const int fd = std::stoi(PackagePath().substr(PackagePath().rfind('/') + 1));
  if (ftruncate(fd, 0) != 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0) {
    WritePackage(rest);
  } else {
    const std::size_t split = rest.find("\n#PNG\n");
    const std::string_view ini = rest.substr(0, split);
    const std::string_view png = split == std::string_view::npos ? std::string_view() : rest.substr(split + 6);
    WritePackage(StoredZip({{CGameConfig::kIniItem, ini},
                            {CGameConfig::kMainPictureItem, png},
                            {CGameConfig::kStyleItem, png}}));
  }
  CGameConfig config;
  if (!config.OpenPackage(PackagePath())) return 0;
  if (!config.LoadIni(CGameConfig::kIniItem) || !config.Parse()) return 0;
  std::unique_ptr<os::Picture> picture;
  if (!config.LoadBitmap(CGameConfig::kMainPictureItem, picture)) return 0;
  config.LoadImage(CGameConfig::kStyleItem, picture);
  return 0;
}
