// CGameConfig: the configuration package config.zip and the record read from its INI
// item config/cg.txt. One instance lives for the whole process; every window reads its
// settings and loads its pictures through it.
//
// Package side: OpenPackage maps the package read-only and keeps it open; the loaders
// unzip one item at a time in place. Start-up failures are shown in a message box with
// no owner (OK only) and written to standard error as one line.
//
// Record side: Parse fills the global record (GlobalRecord, the base) and the lists by
// walking the field table (config/record_fields.h). Texts are UTF-8, cut to their
// fields' widths (terminator counted, bytes in GB18030).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/config_entries.h"
#include "config/ini_store.h"
#include "os/application.h"
#include "os/picture.h"
#include "os/types.h"

class CMappedFile;
class CMemoryZip;

class CGameConfig : public GlobalRecord {
 public:
  // Item names of the package (matched exactly, case included).
  static constexpr const char* kPackageName = "config.zip";
  static constexpr const char* kIniItem = "config/cg.txt";
  static constexpr const char* kMainPictureItem = "config/main1.png";
  static constexpr const char* kStyleItem = "config/style.png";
  static constexpr const char* kLogoItem = "config/logo.png";

  // Largest uncompressed item accepted, by kind; a larger declared size is a failed read.
  static constexpr std::size_t kMaxIniBytes = 4u << 20;
  static constexpr std::size_t kMaxPictureBytes = 64u << 20;
  // Most pixels a picture may have (8192 x 8192, 256 MB decoded); the largest a skin
  // needs is a work-area-wide sprite sheet, far below. A PNG whose header declares more
  // is refused before it is decoded.
  static constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;

  // Sections read per list at most: a larger count reads as this many, so that an
  // absurd count cannot exhaust memory.
  static constexpr int kMaxSectionCount = 100000;

  // Start-up message captions.
  static constexpr const char* kCaption = "启动失败";
  static constexpr const char* kBitmapCaption = "启动失败！";

  // What decoding a picture item's bytes gave (DecodePicture).
  enum class PictureDecode {
    Ok,
    TooManyPixels,  // the header declares more than kMaxPicturePixels
    NotPng,         // not a decodable PNG
  };

  // What reading one item gave (ReadItem).
  enum class ItemRead {
    Ok,
    NotOpen,   // OpenPackage has not succeeded
    NotFound,  // no item of that exact name
    TooLarge,  // declared size beyond the kind's limit or what its data could hold
    Corrupt,   // data that does not unzip, fails its CRC or is shorter than declared
  };

  CGameConfig();
  ~CGameConfig();
  CGameConfig(const CGameConfig&) = delete;
  CGameConfig& operator=(const CGameConfig&) = delete;

  // ---- package ----
  // Opens config.zip in the current directory (only there).
  bool OpenPackage();
  // Opens the package at `path` (the operator's tool).
  bool OpenPackage(const std::string& path);
  // Reads the INI item into the INI store; false (with its message) when missing or
  // not loadable.
  bool LoadIni(const std::string& item);
  // Decodes a picture item. Missing, unreadable or past kMaxPicturePixels: message
  // "读取图片失败" and false; present but not a decodable PNG: false with no message.
  bool LoadImage(const std::string& item, std::unique_ptr<os::Picture>& image);
  // Decodes the main picture; every failure (missing, unreadable, too large, not decodable) shows
  // "读取图片失败" under "启动失败！" and gives false.
  bool LoadBitmap(const std::string& item, std::unique_ptr<os::Picture>& bitmap);
  // Reads the main picture's item without decoding it, for a run that never shows it:
  // missing, unreadable or too large gives LoadBitmap's message and false.
  bool CheckBitmapItem(const std::string& item);
  // The item's bytes, with no message; `limit` bounds the declared size.
  ItemRead ReadItem(const std::string& item, std::size_t limit, std::vector<unsigned char>& bytes) const;
  // Decodes PNG bytes, refusing a picture past kMaxPicturePixels from its header alone.
  // `why` (when given) receives a reason for an operator on failure.
  static PictureDecode DecodePicture(const std::vector<unsigned char>& bytes, std::unique_ptr<os::Picture>& picture,
                                     std::string* why = nullptr);
  // Whether the package holds an item of exactly that name.
  bool HasItem(const std::string& item) const;

  // ---- record ----
  // The value of `key` in `section`, or `def` when the section or key is absent; a key
  // present with an empty value gives "". Valid while this object lives.
  const char* GetString(const char* section, const char* key, const char* def) const;
  // Like atoi when the key is present (leading white space, optional sign, decimal
  // digits; none gives 0); `def` when absent.
  int GetInt(const char* section, const char* key, int def) const;
  // Fills the record and lists from the INI store; false when linkCount is below 1.
  bool Parse();
  // Whether a run opens the game window at once, without the launcher: a firstUrl of 3
  // or more characters.
  bool OpensGameAtOnce() const { return firstUrl.size() > 2; }

  // The lists, in section-number order.
  std::vector<LinkEntry> links;
  std::vector<MenuEntry> menus;
  std::vector<GamePicEntry> gamePics;
  std::vector<GameButtonEntry> gameButtons;  // x and picWidth of type 14 are widened later
  std::vector<int> edgeImages;               // eight 1-based indices into gamePics

 private:
  bool OpenPackageFile(const std::string& path);
  // The main picture's bytes; false, with LoadBitmap's message, when they cannot be read.
  bool ReadBitmapItem(const std::string& item, std::vector<unsigned char>& bytes);

  CSimpleIniA m_ini;
  std::unique_ptr<CMappedFile> m_pPackageFile;
  std::unique_ptr<CMemoryZip> m_zip;
};
