// Test packages: a temporary directory the test runs in, zip archives written with
// minizip's zip.h (including deliberately broken items), and small PNG pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "os/types.h"

// Creates a fresh directory and makes it the current directory; restores the old one
// and removes the directory on destruction.
class CTempDirectory {
 public:
  CTempDirectory();
  ~CTempDirectory();
  CTempDirectory(const CTempDirectory&) = delete;
  CTempDirectory& operator=(const CTempDirectory&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};

// One item of a package: its bytes, and how to store them.
struct PackageItem {
  enum class Kind {
    Deflated,         // ordinary compressed item
    Stored,           // ordinary uncompressed item
    BadCrc,           // compressed, with a CRC that does not match the data
    ShortData,        // compressed, declaring more bytes than the data holds
    DeclaredSize,     // compressed, declaring `declaredSize` bytes
    GarbageDeflate,   // `data` written as if it were deflate output
  };
  std::string name;
  std::string data;
  Kind kind = Kind::Deflated;
  std::uint64_t declaredSize = 0;
};

// Writes a zip archive holding `items` at `path`.
void WriteZip(const std::filesystem::path& path, const std::vector<PackageItem>& items);
// The bytes of a file.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// PNG bytes of a w x h picture filled with the opaque `colour`.
std::string MakePng(int width, int height, os::Colour colour);

// PNG bytes of a valid w x h black picture (1-bit grey), written directly, so that
// pictures of any declared size stay a few kilobytes.
std::string MakeBlankPng(std::uint32_t width, std::uint32_t height);
// The signature and header chunk of such a PNG, without its pixels.
std::string MakePngHeader(std::uint32_t width, std::uint32_t height);

// The INI text of a small valid configuration (one link, two pictures, one button).
std::string MinimalIni();
// The items of a valid package: MinimalIni as config/cg.txt, main1.png, style.png.
std::vector<PackageItem> ValidPackageItems();
