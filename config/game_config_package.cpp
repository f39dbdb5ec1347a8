// CGameConfig, package side: opening config.zip and loading its INI and picture items.
#include <filesystem>
#include <optional>
#include <string_view>

#include "config/game_config.h"
#include "ini_text.h"
#include "mapped_file.h"
#include "memory_zip.h"
#include "png_header.h"
#include "startup_failure.h"

namespace {

// Turns a read result into the detail text that goes with a start-up message. NotOpen leaves the
// item out, since the package itself is what failed.
std::string Describe(CGameConfig::ItemRead result, const std::string& item) {
  switch (result) {
    case CGameConfig::ItemRead::Ok:
      return item + ": read";
    case CGameConfig::ItemRead::NotOpen:
      return "the package is not open";
    case CGameConfig::ItemRead::NotFound:
      return item + ": not in the package";
    case CGameConfig::ItemRead::TooLarge:
      return item + ": declared size is too large";
    case CGameConfig::ItemRead::Corrupt:
      return item + ": data does not unzip or fails its CRC";
  }
  return item;
}

}  // namespace

CGameConfig::CGameConfig() : m_ini(false, false, false) {}
// Defined here because the header only forward-declares CMappedFile and CMemoryZip, and unique_ptr
// needs the complete types to delete them.
CGameConfig::~CGameConfig() = default;

bool CGameConfig::OpenPackage() {
  std::error_code error;
  // The error_code overload reports a failure through error instead of throwing, so an unreadable
  // directory ends in a plain false.
  const std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) {
    ReportQuietFailure(std::string(kPackageName) + ": the current directory cannot be read");
    return false;
  }
  return OpenPackageFile((directory / kPackageName).string());
}

bool CGameConfig::OpenPackage(const std::string& path) { return OpenPackageFile(path); }

// Drops the old package before trying the new one, so after a failed open no package is open and
// ReadItem answers NotOpen. The zip goes before the file because it works on the file's mapped
// bytes.
bool CGameConfig::OpenPackageFile(const std::string& path) {
  m_zip.reset();
  m_pPackageFile.reset();
  std::unique_ptr<CMappedFile> file;
  switch (CMappedFile::Open(path, file)) {
    case CMappedFile::Result::NotReadable:
      ReportQuietFailure(path + ": no readable package here");
      return false;
    case CMappedFile::Result::MapFailed:
      ReportStartupFailure("CreateMapFile fail", kCaption, path + " cannot be mapped (empty?)");
      return false;
    case CMappedFile::Result::Ok:
      break;
  }
  if (file->Size() == 0) {
    ReportStartupFailure("没有附加配置文件,请打包配置文件", kCaption, path);
    return false;
  }
  auto zip = CMemoryZip::Open(file->Data(), file->Size());
  if (!zip) {
    ReportStartupFailure("OpenZip失败", kCaption, path + " is not a zip archive");
    return false;
  }
  // The members are set only once both steps have succeeded, so a set m_zip implies a set
  // m_pPackageFile; ReadItem relies on this and tests only m_zip. Moving the unique_ptr leaves the
  // mapped file object where it is, so the data pointer given to the zip stays valid.
  m_pPackageFile = std::move(file);
  m_zip = std::move(zip);
  return true;
}

CGameConfig::ItemRead CGameConfig::ReadItem(const std::string& item, std::size_t limit,
                                            std::vector<unsigned char>& bytes) const {
  // Cleared before the first return, so a caller reusing a buffer never finds an earlier item's
  // bytes after NotOpen.
  bytes.clear();
  if (!m_zip) return ItemRead::NotOpen;
  const CMemoryZip::Result result = m_zip->Read(item, limit, bytes);
  // The package is read a few times at start and kept for hours: its pages (megabytes of
  // pictures in a large package) are not kept in the process between reads.
  m_pPackageFile->DropPages();
  switch (result) {
    case CMemoryZip::Result::Ok:
      return ItemRead::Ok;
    case CMemoryZip::Result::NotFound:
      return ItemRead::NotFound;
    case CMemoryZip::Result::TooLarge:
      return ItemRead::TooLarge;
    case CMemoryZip::Result::Corrupt:
      return ItemRead::Corrupt;
  }
  return ItemRead::Corrupt;
}

bool CGameConfig::HasItem(const std::string& item) const { return m_zip && m_zip->Contains(item); }

// Works in three steps, each with its own detail text: unzip the item, convert it to text, parse
// it into m_ini.
bool CGameConfig::LoadIni(const std::string& item) {
  std::vector<unsigned char> bytes;
  const ItemRead read = ReadItem(item, kMaxIniBytes, bytes);
  if (read != ItemRead::Ok) {
    ReportStartupFailure("读取ini文件失败", kCaption, Describe(read, item));
    return false;
  }
  std::string text;
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!PrepareIniText(raw, text)) {
    ReportStartupFailure("装载ini文件失败", kCaption, item + ": neither UTF-8 nor GB18030 text");
    return false;
  }
  // Reset comes after the text is ready, so a missing or unconvertible item leaves the store's
  // earlier values in place. Text rejected by LoadData comes too late for that: the old values are
  // already gone.
  m_ini.Reset();
  if (m_ini.LoadData(text) < 0) {
    ReportStartupFailure("装载ini文件失败", kCaption, item + ": rejected by the INI reader");
    return false;
  }
  return true;
}

CGameConfig::PictureDecode CGameConfig::DecodePicture(const std::vector<unsigned char>& bytes,
                                                      std::unique_ptr<os::Picture>& picture, std::string* why) {
  picture.reset();
  // The size is read from the header first, so an oversized picture is refused before memory is
  // spent on decoding it. The limit itself still passes: 8192 x 8192 is 67108864 pixels, equal to
  // kMaxPicturePixels, while 8193 x 8192 is 67117056 and gives TooManyPixels.
  const std::optional<PngSize> size = ReadPngSize(bytes.data(), bytes.size());
  if (size && size->Pixels() > kMaxPicturePixels) {
    if (why != nullptr) {
      *why = std::to_string(size->width) + "x" + std::to_string(size->height) +
             " pixels, more than the 64 M pixels a picture may have";
    }
    return PictureDecode::TooManyPixels;
  }
  // Without a readable header no decoding is tried; picture is still null from the reset above and
  // the result is NotPng.
  if (size) picture = os::Picture::DecodePng(bytes.data(), bytes.size());
  if (!picture) {
    if (why != nullptr) *why = "not a decodable PNG";
    return PictureDecode::NotPng;
  }
  return PictureDecode::Ok;
}

// The caller's image is replaced only on success; every failure leaves it as it was, because
// decoding goes into a local picture.
bool CGameConfig::LoadImage(const std::string& item, std::unique_ptr<os::Picture>& image) {
  std::vector<unsigned char> bytes;
  const ItemRead read = ReadItem(item, kMaxPictureBytes, bytes);
  if (read != ItemRead::Ok) {
    ReportStartupFailure("读取图片失败", kCaption, Describe(read, item));
    return false;
  }
  std::unique_ptr<os::Picture> picture;
  std::string why;
  switch (DecodePicture(bytes, picture, &why)) {
    case PictureDecode::Ok:
      break;
    case PictureDecode::TooManyPixels:
      ReportStartupFailure("读取图片失败", kCaption, item + ": " + why);
      return false;
    case PictureDecode::NotPng:
      return false;  // present but not a PNG: no message
  }
  image = std::move(picture);
  return true;
}

// Shared by LoadBitmap and CheckBitmapItem, so a run that skips decoding reports an unreadable
// main picture in the same words.
bool CGameConfig::ReadBitmapItem(const std::string& item, std::vector<unsigned char>& bytes) {
  const ItemRead read = ReadItem(item, kMaxPictureBytes, bytes);
  if (read == ItemRead::Ok) return true;
  ReportStartupFailure("读取图片失败", kBitmapCaption, Describe(read, item));
  return false;
}

// The item is still fully unzipped and then thrown away, so damaged data is noticed here. Bytes
// that unzip well but are not a PNG pass, as nothing looks inside them.
bool CGameConfig::CheckBitmapItem(const std::string& item) {
  std::vector<unsigned char> bytes;
  return ReadBitmapItem(item, bytes);
}

bool CGameConfig::LoadBitmap(const std::string& item, std::unique_ptr<os::Picture>& bitmap) {
  std::vector<unsigned char> bytes;
  if (!ReadBitmapItem(item, bytes)) return false;
  // An undecodable main picture would give an invisible launcher that never ends, so
  // it fails like a missing one.
  std::unique_ptr<os::Picture> picture;
  std::string why;
  // Any result but Ok is reported, unlike in LoadImage, which stays silent on NotPng. The caller's
  // bitmap is untouched on failure.
  if (DecodePicture(bytes, picture, &why) != PictureDecode::Ok) {
    ReportStartupFailure("读取图片失败", kBitmapCaption, item + ": " + why);
    return false;
  }
  bitmap = std::move(picture);
  return true;
}
