// Start-up over the package: every way a package can be missing or broken ends with
// its own message (or none), and a good package gets through every step.
#include <gtest/gtest.h>

#include <functional>

#include "config/game_config.h"
#include "os/offscreen.h"
#include "package_builder.h"

namespace {

// Runs CGameConfig's start-up steps against packages written into a temporary directory and checks
// how many steps succeed, which message box appears and whether a main picture comes out. Each row
// of kCases carries a function that writes its package; the parameterised test calls it first,
// then RunStartup, then compares the boxes recorded by the offscreen layer with the row. That
// record is shared between tests, so it is reset before a case runs. Two more tests open a package
// by explicit path and try a small package with one byte damaged at a time.
constexpr const char* kNone = "";

// The start-up steps in their order; returns how many succeeded.
int RunStartup(CGameConfig& config, std::unique_ptr<os::Picture>& mainPicture) {
  // Each step needs the one before it, so the first failure ends the run. The result is also the
  // index of the failed step: 2 means that the INI was loaded but Parse refused it.
  if (!config.OpenPackage()) return 0;
  if (!config.LoadIni(CGameConfig::kIniItem)) return 1;
  if (!config.Parse()) return 2;
  if (!config.LoadBitmap(CGameConfig::kMainPictureItem, mainPicture)) return 3;
  return 4;
}

// The list is taken by value, so the caller's items stay as they were. A name that matches nothing
// leaves a complete package.
std::vector<PackageItem> Without(std::vector<PackageItem> items, const std::string& name) {
  std::erase_if(items, [&](const PackageItem& item) { return item.name == name; });
  return items;
}

// Overwrites in place, which keeps the order of the entries. An item whose name is not in the list
// is dropped, not added.
std::vector<PackageItem> Replacing(std::vector<PackageItem> items, PackageItem replacement) {
  for (PackageItem& item : items) {
    if (item.name == replacement.name) item = replacement;
  }
  return items;
}

// One row of the table. An empty text means that no box may appear at all, and stepsPassed also
// decides whether a picture is expected.
struct StartupCase {
  const char* name;
  std::function<void()> makePackage;  // runs inside the test's current directory
  int stepsPassed;
  const char* text;  // the one message box expected, or kNone
  const char* caption;
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

void Zip(const std::vector<PackageItem>& items) { WriteZip("config.zip", items); }

PackageItem Ini(std::string text, PackageItem::Kind kind = PackageItem::Kind::Deflated) {
  return {"config/cg.txt", std::move(text), kind};
}

// The declared size is passed here only together with Kind::DeclaredSize; the other callers leave
// it at 0.
PackageItem MainPicture(std::string bytes, PackageItem::Kind kind = PackageItem::Kind::Deflated,
                        std::uint64_t declared = 0) {
  return {"config/main1.png", std::move(bytes), kind, declared};
}

// Rows follow the step at which they stop, from 0 to 4. The captions differ by step: picture
// failures end in a full-width exclamation mark, the earlier ones do not. A package that is
// absent, or a linkCount of 0, stops start-up without a box.
const StartupCase kCases[] = {
    {"NoPackage", [] {}, 0, kNone, kNone},
    {"PackageInAnotherDirectory",
     [] {
       std::filesystem::create_directory("elsewhere");
       WriteZip("elsewhere/config.zip", ValidPackageItems());
     },
     0, kNone, kNone},
    {"DirectoryNamedConfigZip", [] { std::filesystem::create_directory("config.zip"); }, 0, kNone, kNone},
    {"EmptyFile", [] { WriteFileBytes("config.zip", ""); }, 0, "CreateMapFile fail", "启动失败"},
    {"TextFile", [] { WriteFileBytes("config.zip", "this is not a zip archive\n"); }, 0, "OpenZip失败", "启动失败"},
    {"TruncatedZip",
     [] {
       Zip(ValidPackageItems());
       // The bytes are read into their own string before the file is overwritten, because the view
       // passed to WriteFileBytes points into that string. Half the file loses the central
       // directory, which a ZIP keeps at its end.
       const std::string bytes = ReadFileBytes("config.zip");
       WriteFileBytes("config.zip", std::string_view(bytes).substr(0, bytes.size() / 2));
     },
     0, "OpenZip失败", "启动失败"},
    {"EndOfArchiveRecordCutOff",
     [] {
       Zip(ValidPackageItems());
       const std::string bytes = ReadFileBytes("config.zip");
       // 22 bytes is the length of a ZIP end record without a comment. The entries and the central
       // directory stay whole, but nothing is left to say where the directory begins.
       WriteFileBytes("config.zip", std::string_view(bytes).substr(0, bytes.size() - 22));
     },
     0, "OpenZip失败", "启动失败"},
    {"IniMissing", [] { Zip(Without(ValidPackageItems(), "config/cg.txt")); }, 1, "读取ini文件失败", "启动失败"},
    {"IniNameInOtherCase",
     [] {
       // Same content under a name differing only in case: item names in the package are matched
       // exactly, unlike section and key names inside the INI.
       auto items = Without(ValidPackageItems(), "config/cg.txt");
       items.push_back({"config/CG.txt", MinimalIni()});
       Zip(items);
     },
     1, "读取ini文件失败", "启动失败"},
    {"IniFailsCrc", [] { Zip(Replacing(ValidPackageItems(), Ini(MinimalIni(), PackageItem::Kind::BadCrc))); }, 1,
     "读取ini文件失败", "启动失败"},
    {"IniDataShorterThanDeclared",
     [] { Zip(Replacing(ValidPackageItems(), Ini(MinimalIni(), PackageItem::Kind::ShortData))); }, 1,
     "读取ini文件失败", "启动失败"},
    {"IniNotDeflateData",
     [] { Zip(Replacing(ValidPackageItems(), Ini(std::string(64, '\xFF'), PackageItem::Kind::GarbageDeflate))); },
     1, "读取ini文件失败", "启动失败"},
    {"IniDeclaresThreeGigabytes",
     [] {
       PackageItem bomb = Ini(std::string(100000, 'a'), PackageItem::Kind::DeclaredSize);
       // Fits an unsigned 32-bit size but exceeds 2147483647, so it would turn negative in a
       // signed int.
       bomb.declaredSize = 3000000000u;
       Zip(Replacing(ValidPackageItems(), bomb));
     },
     1, "读取ini文件失败", "启动失败"},
    {"IniDeclaresMoreThanItsDataCouldHold",
     [] {
       PackageItem bomb = Ini(MinimalIni(), PackageItem::Kind::DeclaredSize);
       // 3u << 20 is 3145728 bytes. Deflate expands at most about 1032 times, so 100 compressed
       // bytes could give roughly 103000.
       bomb.declaredSize = 3u << 20;  // under the INI limit, far beyond what ~100 bytes inflate to
       Zip(Replacing(ValidPackageItems(), bomb));
     },
     1, "读取ini文件失败", "启动失败"},
    {"IniNeitherUtf8NorGb18030", [] { Zip(Replacing(ValidPackageItems(), Ini("[global]\ntitle=\xFF\xFF\n"))); }, 1,
     "装载ini文件失败", "启动失败"},
    {"LinkCountZero", [] { Zip(Replacing(ValidPackageItems(), Ini("[global]\nlinkCount=0\n"))); }, 2, kNone, kNone},
    {"MainPictureMissing", [] { Zip(Without(ValidPackageItems(), "config/main1.png")); }, 3, "读取图片失败",
     "启动失败！"},
    {"MainPictureNotPng", [] { Zip(Replacing(ValidPackageItems(), MainPicture("GIF89a not a png"))); }, 3,
     "读取图片失败", "启动失败！"},
    {"MainPictureFailsCrc",
     [] { Zip(Replacing(ValidPackageItems(), MainPicture(MakePng(8, 8, 0), PackageItem::Kind::BadCrc))); }, 3,
     "读取图片失败", "启动失败！"},
    {"MainPictureDeclaresHundredMegabytes",
     [] {
       // 100u << 20 is 104857600 bytes, over 500 times the 200000 bytes really given.
       Zip(Replacing(ValidPackageItems(),
                     MainPicture(std::string(200000, '\0'), PackageItem::Kind::DeclaredSize, 100u << 20)));
     },
     3, "读取图片失败", "启动失败！"},
    {"ValidPackage", [] { Zip(ValidPackageItems()); }, 4, kNone, kNone},
    {"ValidPackageStored",
     [] {
       auto items = ValidPackageItems();
       for (PackageItem& item : items) item.kind = PackageItem::Kind::Stored;
       Zip(items);
     },
     4, kNone, kNone},
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {
 protected:
  void SetUp() override { os::offscreen::Reset(); }
  CTempDirectory m_dir;
};

TEST_P(StartupTest, StopsAtTheRightStepWithItsMessage) {
  const StartupCase& c = GetParam();
  c.makePackage();
  CGameConfig config;
  std::unique_ptr<os::Picture> mainPicture;
  EXPECT_EQ(RunStartup(config, mainPicture), c.stepsPassed);

  const auto& boxes = os::offscreen::MessageBoxes();
  if (std::string(c.text).empty()) {
    // The streamed text is evaluated only when the check fails, that is when there is a box;
    // calling front() on an empty list would be undefined.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  } else {
    // Fatal, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].style, os::mb::Ok);
  }
  if (c.stepsPassed == 4) {
    ASSERT_TRUE(mainPicture);
    EXPECT_EQ(mainPicture->Width(), 40);
    EXPECT_EQ(mainPicture->Height(), 30);
  } else {
    EXPECT_FALSE(mainPicture);
  }
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Packages, StartupTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OpenPackageByPath, OpensThePackageWhereverItLies) {
  CTempDirectory dir;
  std::filesystem::create_directory("elsewhere");
  WriteZip("elsewhere/config.zip", ValidPackageItems());
  CGameConfig config;
  // The current directory itself has no config.zip, so success here can only come from the path
  // given.
  ASSERT_TRUE(config.OpenPackage((dir.Path() / "elsewhere/config.zip").string()));
  EXPECT_TRUE(config.HasItem(CGameConfig::kIniItem));
  EXPECT_FALSE(config.HasItem("config/CG.txt"));
}

}  // namespace

namespace {

// Every single damaged byte of a small package, stored or compressed, ends in a read
// or in one start-up message: never a crash or a read outside the mapping (ASan).
TEST(DamagedPackage, EveryDamagedByteEndsInALoadOrOneMessage) {
  CTempDirectory dir;
  for (auto kind : {PackageItem::Kind::Deflated, PackageItem::Kind::Stored}) {
    WriteZip("good.zip", {{"config/cg.txt", MinimalIni(), kind}});
    const std::string good = ReadFileBytes("good.zip");
    for (std::size_t i = 0; i < good.size(); ++i) {
      std::string bad = good;
      // XOR with a non-zero value changes every byte it is applied to: 'P', 0x50, becomes 0x0A.
      bad[i] = static_cast<char>(bad[i] ^ 0x5A);
      WriteFileBytes("config.zip", bad);
      os::offscreen::Reset();
      // Created anew in each pass, so the object that opened config.zip is destroyed before the
      // next pass overwrites the file.
      CGameConfig config;
      // LoadIni is skipped when opening fails, so one damaged byte cannot bring up two messages.
      // Damage that does not prevent loading is accepted, but then no box may appear.
      const bool loaded = config.OpenPackage() && config.LoadIni(CGameConfig::kIniItem);
      EXPECT_EQ(os::offscreen::MessageBoxes().size(), loaded ? 0u : 1u) << "byte " << i;
    }
  }
}

}  // namespace
