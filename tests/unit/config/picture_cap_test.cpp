// Pictures past the pixel cap: refused from the PNG header, before any pixel is decoded,
// with the loaders' own message; pictures within it still load.
#include <gtest/gtest.h>

#include <vector>

#include "config/game_config.h"
#include "os/offscreen.h"
#include "package_builder.h"
#include "png_header.h"

namespace {

// Checks that a PNG declaring too many pixels is refused, at three levels: ReadPngSize on raw
// bytes, CGameConfig::DecodePicture on a byte vector, and LoadImage and LoadBitmap on an item of
// an opened package. Bytes turns the builders' strings into the vector that DecodePicture takes.
// The package test keeps one configuration open and clears the recorded message boxes between the
// two loaders.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PngHeaderTest, ReadsTheDeclaredSizeOrNothing) {
  const std::string png = MakeBlankPng(300, 7);
  const auto size = ReadPngSize(reinterpret_cast<const unsigned char*>(png.data()), png.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 300u);
  EXPECT_EQ(size->height, 7u);

  std::string noSignature = png;
  noSignature[1] = 'X';
  std::string notIhdrFirst = png;
  // The signature takes 8 bytes and the chunk length 4, so the chunk type starts at offset 12. The
  // 28-byte prefix below is one byte short of the whole IHDR data: 8 + 4 + 4 + 13 = 29.
  notIhdrFirst[12] = 'J';
  for (const std::string& bad : {std::string(), png.substr(0, 28), noSignature, notIhdrFirst}) {
    EXPECT_FALSE(ReadPngSize(reinterpret_cast<const unsigned char*>(bad.data()), bad.size())) << bad.size();
  }
}

struct CapCase {
  std::uint32_t width;
  std::uint32_t height;
  bool wholePicture;  // a valid PNG; otherwise its header alone
  CGameConfig::PictureDecode expected;
};

TEST(PictureCapTest, DecodePictureRefusesPicturesPastTheCapFromTheHeader) {
  // 1x67108865 is one pixel more than 8192x8192. The largest sides need a 64-bit product: in 32
  // bits, 4294967295 squared wraps to 1 and would pass. A bare 64x48 header is within the cap and
  // fails later, as NotPng.
  const std::vector<CapCase> cases = {
      {64, 48, true, CGameConfig::PictureDecode::Ok},
      {64, 48, false, CGameConfig::PictureDecode::NotPng},
      {8193, 8192, true, CGameConfig::PictureDecode::TooManyPixels},
      {20000, 20000, true, CGameConfig::PictureDecode::TooManyPixels},
      {1, 67108865, false, CGameConfig::PictureDecode::TooManyPixels},
      {4294967295u, 4294967295u, false, CGameConfig::PictureDecode::TooManyPixels},
  };
  for (const CapCase& c : cases) {
    std::unique_ptr<os::Picture> picture;
    std::string why;
    const std::string png = c.wholePicture ? MakeBlankPng(c.width, c.height) : MakePngHeader(c.width, c.height);
    EXPECT_EQ(CGameConfig::DecodePicture(Bytes(png), picture, &why), c.expected)
        << c.width << "x" << c.height;
    EXPECT_EQ(static_cast<bool>(picture), c.expected == CGameConfig::PictureDecode::Ok) << c.width;
    if (c.expected == CGameConfig::PictureDecode::TooManyPixels) {
      // The reason must name the declared size, such as 8193x8192.
      EXPECT_NE(why.find(std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos) << why;
    }
  }
}

class PictureCapPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::offscreen::Reset();
    auto items = ValidPackageItems();
    items.push_back({"config/huge.png", MakeBlankPng(16384, 16384)});
    WriteZip("config.zip", items);
    // A fatal failure in SetUp keeps the test body from running on an unopened package.
    ASSERT_TRUE(m_config.OpenPackage());
  }

  // Declared before m_config, so the configuration is destroyed before the directory.
  CTempDirectory m_dir;
  CGameConfig m_config;
};

TEST_F(PictureCapPackageTest, BothLoadersRefuseAHugePictureWithTheirMessage) {
  struct Loader {
    // A pointer to member lets both loaders run through the same checks; only the expected caption
    // differs.
    bool (CGameConfig::*load)(const std::string&, std::unique_ptr<os::Picture>&);
    const char* caption;
  };
  for (const Loader& loader : {Loader{&CGameConfig::LoadImage, CGameConfig::kCaption},
                               Loader{&CGameConfig::LoadBitmap, CGameConfig::kBitmapCaption}}) {
    os::offscreen::ClearMessageBoxes();
    std::unique_ptr<os::Picture> picture;
    EXPECT_FALSE((m_config.*loader.load)("config/huge.png", picture));
    EXPECT_FALSE(picture);
    const auto& boxes = os::offscreen::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << loader.caption;
    EXPECT_EQ(boxes[0].text, "读取图片失败");
    EXPECT_EQ(boxes[0].caption, loader.caption);
  }
}

}  // namespace
