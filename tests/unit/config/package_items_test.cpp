// Reading picture items after start-up: LoadImage's results and messages, repeated
// reads, the package's pages between reads, and cutting pieces out of the sprite sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/cut_bitmap.h"
#include "config/game_config.h"
#include "os/canvas.h"
#include "os/offscreen.h"
#include "package_builder.h"

namespace {

// Writes small zip packages into a temporary directory and checks how their items are read: the
// result, the message shown and the memory left mapped. The fixture adds three faulty pictures to
// a valid package, each failing at a different point. ReadItem returns the reason and stays
// silent, while LoadImage returns only success or failure and reports read failures in a message
// box. The cutting test at the end needs no package and works on a picture painted in memory.
class PackageItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::offscreen::Reset();
    auto items = ValidPackageItems();
    // Reads correctly as an item and fails only when decoded as a picture.
    items.push_back({"config/not-a-png.png", "plain text"});
    items.push_back({"config/bad-crc.png", MakePng(4, 4, 0), PackageItem::Kind::BadCrc});
    // Holds 500,000 bytes but declares 2,000,000,000, so the size limit has to be applied to what
    // the package claims.
    PackageItem bomb{"config/bomb.png", std::string(500000, '\0'), PackageItem::Kind::DeclaredSize};
    bomb.declaredSize = 2000000000u;
    items.push_back(bomb);
    WriteZip("config.zip", items);
    ASSERT_TRUE(m_config.OpenPackage());
  }

  // Declared before the configuration, so the directory is there first and is removed only after
  // the configuration has been destroyed.
  CTempDirectory m_dir;
  CGameConfig m_config;
};

TEST_F(PackageItemsTest, StylePictureReadTwiceGivesEqualIndependentPictures) {
  std::unique_ptr<os::Picture> first;
  std::unique_ptr<os::Picture> second;
  ASSERT_TRUE(m_config.LoadImage(CGameConfig::kStyleItem, first));
  ASSERT_TRUE(m_config.LoadImage(CGameConfig::kStyleItem, second));
  ASSERT_NE(first.get(), second.get());
  ASSERT_EQ(first->Width(), 64);
  ASSERT_EQ(first->Height(), 48);
  EXPECT_EQ(first->PixelAt(10, 10), second->PixelAt(10, 10));
  EXPECT_EQ(first->PixelAt(63, 47), second->PixelAt(63, 47));

  {
    // The inner block ends the canvas before the pixels are read again.
    os::Canvas canvas(*first);
    canvas.FillRect(os::Rect::FromXYWH(0, 0, 64, 48), os::Rgb(0, 0, 255));
  }
  // Only the first picture was painted blue. If two loads shared their pixels, both would now read
  // the same.
  EXPECT_NE(first->PixelAt(10, 10), second->PixelAt(10, 10));
  EXPECT_TRUE(os::offscreen::MessageBoxes().empty());
}

struct ImageCase {
  const char* item;
  bool loads;
  bool message;  // "读取图片失败" under "启动失败"
};

// Joins the package fixture with a parameter, so every case starts with a fresh package and no
// message boxes.
class LoadImageTest : public PackageItemsTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(LoadImageTest, ReportsMissingAndUnreadableItemsOnly) {
  const ImageCase& c = GetParam();
  std::unique_ptr<os::Picture> image;
  EXPECT_EQ(m_config.LoadImage(c.item, image), c.loads);
  // A failed load must leave the pointer empty, as callers may test either the result or the
  // pointer.
  EXPECT_EQ(static_cast<bool>(image), c.loads);
  const auto& boxes = os::offscreen::MessageBoxes();
  if (c.message) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "读取图片失败");
    EXPECT_EQ(boxes[0].caption, "启动失败");
  } else {
    EXPECT_TRUE(boxes.empty());
  }
}

// Item names are case-sensitive, so STYLE.png is not found. The text file posing as a picture is
// the one failure without a message, because the item itself was read.
INSTANTIATE_TEST_SUITE_P(
    Items, LoadImageTest,
    ::testing::Values(ImageCase{"config/style.png", true, false}, ImageCase{"config/logo.png", false, true},
                      ImageCase{"config/STYLE.png", false, true}, ImageCase{"config/not-a-png.png", false, false},
                      ImageCase{"config/bad-crc.png", false, true}, ImageCase{"config/bomb.png", false, true}));

TEST_F(PackageItemsTest, ReadItemTellsWhyAnItemCannotBeRead) {
  std::vector<unsigned char> bytes;
  EXPECT_EQ(m_config.ReadItem("config/cg.txt", CGameConfig::kMaxIniBytes, bytes), CGameConfig::ItemRead::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), MinimalIni());
  EXPECT_EQ(m_config.ReadItem("config/none", 100, bytes), CGameConfig::ItemRead::NotFound);
  EXPECT_EQ(m_config.ReadItem("config/bad-crc.png", 1000, bytes), CGameConfig::ItemRead::Corrupt);
  // The buffer received the ini text in the first read. After a corrupt item it must hold neither
  // that text nor part of the bad data.
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(m_config.ReadItem("config/bomb.png", CGameConfig::kMaxPictureBytes, bytes),
            CGameConfig::ItemRead::TooLarge);
  // The kind's limit applies even to an honest item.
  EXPECT_EQ(m_config.ReadItem("config/cg.txt", 10, bytes), CGameConfig::ItemRead::TooLarge);
  EXPECT_TRUE(os::offscreen::MessageBoxes().empty());
}

// Resident kilobytes of this process's mappings of the file (from /proc/self/smaps).
long ResidentKilobytesOf(const std::filesystem::path& file) {
  std::ifstream smaps("/proc/self/smaps");
  // smaps shows absolute paths with links resolved, so the name needs the same form. canonical
  // throws if the file does not exist.
  const std::string name = std::filesystem::canonical(file).string();
  long nTotal = 0;
  bool bInFile = false;
  for (std::string line; std::getline(smaps, line);) {
    const std::size_t space = line.find(' ');
    // A header starts with an address range, so a dash comes before its first space and a colon
    // only later. In a field line such as "Rss: 4 kB" the colon comes before the first space.
    if (space != std::string::npos && line.find('-') < space && line.find(':') > space) {
      // The path ends the header line, so the tails are compared. The length check comes first to
      // keep the subtraction from wrapping below zero.
      bInFile = line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0;
    } else if (bInFile && line.rfind("Rss:", 0) == 0) {
      // Drops the four characters "Rss:"; stol then skips the blanks and stops before the unit.
      nTotal += std::stol(line.substr(4));
    }
  }
  return nTotal;
}

TEST(PackagePages, AreNotKeptInTheProcessBetweenReads) {
  CTempDirectory dir;
  // Incompressible bytes, stored: reading the item touches each page of its 4 MB.
  std::string noise(4 << 20, '\0');
  std::uint32_t state = 12345;
  // The fixed seed gives the same bytes on every run. The top byte is taken because the low bits
  // of this kind of generator repeat after short periods.
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  auto items = ValidPackageItems();
  items.push_back({"config/noise.bin", noise, PackageItem::Kind::Stored});
  WriteZip("config.zip", items);
  CGameConfig config;
  ASSERT_TRUE(config.OpenPackage());
  // The second round shows that pages given back after the first read can be read in again.
  for (int nRead = 0; nRead < 2; ++nRead) {
    std::vector<unsigned char> bytes;
    ASSERT_EQ(config.ReadItem("config/noise.bin", noise.size(), bytes), CGameConfig::ItemRead::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), noise) << "read " << nRead;
    // Zero means no page of the package is resident. Comparing the bytes first proves that the
    // whole item was really read.
    EXPECT_EQ(ResidentKilobytesOf("config.zip"), 0) << "read " << nRead;
  }
  std::unique_ptr<os::Picture> style;
  EXPECT_TRUE(config.LoadImage(CGameConfig::kStyleItem, style)) << "the package still reads after its pages went";
}

TEST(ReadItemBeforeOpen, IsRefused) {
  CGameConfig config;
  std::vector<unsigned char> bytes;
  // A reader that was never opened has its own result, distinct from an item that is not found.
  EXPECT_EQ(config.ReadItem("config/cg.txt", 100, bytes), CGameConfig::ItemRead::NotOpen);
}

TEST(CutBitmap, CopiesTheRectangleAndLeavesTheSourceAlone) {
  auto sheet = os::Picture::Create(30, 20);
  {
    os::Canvas canvas(*sheet);
    canvas.FillRect(os::Rect::FromXYWH(0, 0, 30, 20), os::Rgb(255, 0, 0));
    canvas.FillRect(os::Rect::FromXYWH(10, 5, 4, 3), os::Rgb(0, 255, 0));
  }
  // The colours are taken from the sheet itself, so the checks do not depend on how a pixel stores
  // its channels.
  const std::uint32_t red = sheet->PixelAt(0, 0);
  const std::uint32_t green = sheet->PixelAt(10, 5);
  // The cut is larger than the 4 by 3 green patch. In the piece, 3,2 is the last green pixel,
  // while 4,0 and 0,3 are the first red ones beside and below it.
  auto piece = CutBitmap(*sheet, 10, 5, 6, 4);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->Width(), 6);
  EXPECT_EQ(piece->Height(), 4);
  EXPECT_EQ(piece->PixelAt(0, 0), green);
  EXPECT_EQ(piece->PixelAt(3, 2), green);
  EXPECT_EQ(piece->PixelAt(4, 0), red);
  EXPECT_EQ(piece->PixelAt(0, 3), red);
  EXPECT_EQ(sheet->PixelAt(10, 5), green);

  // Beyond the sheet the piece is transparent; empty sizes give none.
  auto edge = CutBitmap(*sheet, 28, 18, 4, 4);
  ASSERT_TRUE(edge);
  // On the 30 by 20 sheet a cut at 28,18 has only 2 by 2 pixels to copy. Piece pixel 3,3 would be
  // sheet pixel 31,21, which does not exist.
  EXPECT_EQ(edge->PixelAt(0, 0), red);
  EXPECT_EQ(os::Picture::AlphaOf(edge->PixelAt(3, 3)), 0);
  // A zero width or a negative height yields an empty pointer, so callers have to test the result
  // before using it.
  EXPECT_FALSE(CutBitmap(*sheet, 0, 0, 0, 5));
  EXPECT_FALSE(CutBitmap(*sheet, 0, 0, 5, -1));
}

}  // namespace
