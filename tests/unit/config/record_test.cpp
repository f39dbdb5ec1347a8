// The record read from config/cg.txt: text encodings, INI quirks, field widths,
// defaults, counts and picture sizes of buttons.
#include <gtest/gtest.h>

#include <climits>

#include "config/game_config.h"
#include "os/offscreen.h"
#include "package_builder.h"
#include "repeat_text.h"

namespace {

// Checks what CGameConfig makes of the INI text in config/cg.txt. ParseIni packs a text, opens the
// package, loads the item and returns Parse's result, after which a test reads the members of
// m_config. The texts meant to parse give a linkCount of at least 1, because Parse returns false
// below that. Some tests call ParseIni repeatedly on the same object, so a new parse has to
// replace what the previous one left. Two parameterised fixtures derive from this one to try field
// widths and encodings.
class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override { os::offscreen::Reset(); }

  // Packs `ini` as config/cg.txt, then opens, loads and parses it.
  bool ParseIni(const std::string& ini) {
    WriteZip("config.zip", {{"config/cg.txt", ini}});
    // These checks are non-fatal because gtest's ASSERT macros need a function returning void, and
    // this one returns bool.
    EXPECT_TRUE(m_config.OpenPackage());
    EXPECT_TRUE(m_config.LoadIni(CGameConfig::kIniItem));
    // Checked before Parse, so it covers opening and loading only. Parse's own result goes to the
    // caller, since some tests expect it to be false.
    EXPECT_TRUE(os::offscreen::MessageBoxes().empty());
    return m_config.Parse();
  }

  // Members are destroyed in reverse order, so m_config is gone before the directory that holds
  // its package.
  CTempDirectory m_dir;
  CGameConfig m_config;
};

TEST_F(RecordTest, Utf8SignatureIsDroppedSoTheFirstSectionIsRead) {
  // With the three signature bytes left in place, the first line would not begin with a bracket
  // and linkCount would not be found under global.
  ASSERT_TRUE(ParseIni("\xEF\xBB\xBF[global]\nlinkCount=1\ntitle=神域传说\n"));
  EXPECT_EQ(m_config.title, "神域传说");
}

TEST_F(RecordTest, CrlfLineEndsLeaveNoCarriageReturnInValues) {
  // The text fields are the telling ones: a number stops at the carriage return anyway, while a
  // title would come out as "Demo" plus one extra character.
  ASSERT_TRUE(ParseIni("[global]\r\nlinkCount=1\r\ntitle=Demo\r\nminGameWidth=1000\r\n[link1]\r\nurl=http://a/\r\n"));
  EXPECT_EQ(m_config.title, "Demo");
  EXPECT_EQ(m_config.minGameWidth, 1000);
  ASSERT_EQ(m_config.links.size(), 1u);
  EXPECT_EQ(m_config.links[0].url, "http://a/");
}

TEST_F(RecordTest, SectionAndKeyNamesIgnoreAsciiCase) {
  ASSERT_TRUE(ParseIni("[GLOBAL]\nLINKCOUNT=1\nPicCount=1\nGAMEBUTTONCOUNT=1\n"
                       "[LINK1]\nUrl=http://b/\n[GAMEPIC1]\nWIDTH=7\n[GameButton1]\nIMAGE=1\nType=14\n"));
  ASSERT_EQ(m_config.links.size(), 1u);
  EXPECT_EQ(m_config.links[0].url, "http://b/");
  ASSERT_EQ(m_config.gameButtons.size(), 1u);
  EXPECT_EQ(m_config.gameButtons[0].type, 14);
  // The 7 comes from [GAMEPIC1] through IMAGE=1, so this also covers the case of picture sections.
  EXPECT_EQ(m_config.gameButtons[0].picWidth, 7);
}

TEST_F(RecordTest, RepeatedKeyTakesTheLastValue) {
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\ntitle=first\ntitle=second\nlogx=1\nlogx=2\n"));
  EXPECT_EQ(m_config.title, "second");
  EXPECT_EQ(m_config.logx, 2);
}

TEST_F(RecordTest, Gb18030TextIsConvertedToUtf8) {
  // "神域传说" and U+20000 (a four-byte GB18030 sequence) in GB18030.
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\ntitle=\xC9\xF1\xD3\xF2\xB4\xAB\xCB\xB5\n"
                       "closeMsg=\x95\x32\x82\x36\n"));
  EXPECT_EQ(m_config.title, "神域传说");
  EXPECT_EQ(m_config.closeMsg, "\xF0\xA0\x80\x80");
}

struct WidthCase {
  const char* name;
  std::string value;
  // The field's size in bytes including a terminator, so at most width - 1 bytes of text are kept.
  // The test also uses it to choose which field to look at.
  std::size_t width;
  std::string expected;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

// RecordTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FieldWidthTest : public RecordTest, public ::testing::WithParamInterface<WidthCase> {};

// Every text field kind is cut the same way; the title, a menu title and a button url
// stand for them.
TEST_P(FieldWidthTest, LongValuesAreCutAtAWholeCharacter) {
  const WidthCase& c = GetParam();
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\nmenuCount=1\ngameButtonCount=1\ntitle=" + c.value +
                       "\n[menu1]\ntitle=" + c.value + "\n[gamebutton1]\nurl=" + c.value + "\n"));
  // The same value is written to all three fields and the width picks the one to compare: 128 the
  // title, 32 the menu title, 256 the button url. A row with another width leaves the pointer null
  // and fails the assertion below.
  const std::string* field = nullptr;
  if (c.width == 128) field = &m_config.title;
  if (c.width == 32) field = &m_config.menus.at(0).title;
  if (c.width == 256) field = &m_config.gameButtons.at(0).url;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(*field, c.expected);
}

// Widths count GB18030 bytes: two a Chinese character, one an ASCII one.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldWidthTest,
    ::testing::Values(WidthCase{"TitleAscii", std::string(200, 'a'), 128, std::string(127, 'a')},
                      WidthCase{"TitleExact", std::string(127, 'a'), 128, std::string(127, 'a')},
                      WidthCase{"TitleChinese", Repeat("神", 70), 128, Repeat("神", 63)},
                      WidthCase{"MenuTitleChinese", Repeat("域", 20), 32, Repeat("域", 15)},
                      // 31 bytes end inside the 16th character after the "a".
                      WidthCase{"MenuTitleMixed", "a" + Repeat("域", 20), 32, "a" + Repeat("域", 15)},
                      WidthCase{"ButtonUrl", std::string(300, 'u'), 256, std::string(255, 'u')}),
    [](const auto& p) { return std::string(p.param.name); });

// The same texts stored in GB18030 or in UTF-8 keep the same characters: a 40-character
// Chinese title fits its 128 bytes whole; closeMsg, notityTitle and clearFlashTitle (64
// bytes) keep 31 characters. The parameter is 神 in the package's encoding.
class EncodingWidthTest : public RecordTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EncodingWidthTest, WidthsAreTheSameWhicheverEncodingThePackageIsStoredIn) {
  // 40 characters take 80 bytes in GB18030 and 120 in UTF-8. The 64-byte fields show which is
  // counted: 63 / 2 keeps 31 characters, whereas 63 / 3 would keep 21.
  const std::string forty = Repeat(GetParam(), 40);
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\ntitle=" + forty + "\ncloseMsg=" + forty + "\nnotityTitle=" + forty +
                       "\nclearFlashTitle=" + forty + "\nclearFlashMsg=x" + forty + forty + "\n"));
  EXPECT_EQ(m_config.title, Repeat("神", 40));
  EXPECT_EQ(m_config.closeMsg, Repeat("神", 31));
  EXPECT_EQ(m_config.notityTitle, Repeat("神", 31));
  EXPECT_EQ(m_config.clearFlashTitle, Repeat("神", 31));
  EXPECT_EQ(m_config.clearFlashMsg, "x" + Repeat("神", 63));  // 128 bytes: 1 + 63 x 2 = 127
}

// The parameter's raw bytes cannot serve as a test name, so the name is derived from the encoding.
INSTANTIATE_TEST_SUITE_P(Packages, EncodingWidthTest, ::testing::Values(std::string("\xC9\xF1"), std::string("神")),
                         [](const auto& p) { return std::string(p.param == "神" ? "Utf8" : "Gb18030"); });

TEST_F(RecordTest, DefaultsOfAbsentKeysAndSections) {
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\n"));
  EXPECT_EQ(m_config.minGameWidth, 800);
  EXPECT_EQ(m_config.minGameHeight, 600);
  EXPECT_EQ(m_config.port, 80);
  EXPECT_EQ(m_config.titleColor, 16777215u);
  EXPECT_EQ(m_config.loginCenterColor, 16777215u);
  // Eight edge images, each 9 when its key is absent.
  EXPECT_EQ(m_config.edgeImages, std::vector<int>(8, 9));
  EXPECT_EQ(m_config.title, "");
  // linkCount alone decides how many entries exist. There is no [link1] section here, yet the list
  // holds one link made of defaults.
  ASSERT_EQ(m_config.links.size(), 1u);
  EXPECT_EQ(m_config.links[0].url, "_blank");
  EXPECT_EQ(m_config.links[0].type, 0);
  EXPECT_TRUE(m_config.menus.empty());
  EXPECT_TRUE(m_config.gamePics.empty());
  EXPECT_TRUE(m_config.gameButtons.empty());
}

TEST_F(RecordTest, NumbersReadLikeAtoi) {
  // Reading stops at the first character that is not part of a decimal number: 1024px gives 1024,
  // and 0xFF00 gives 0 because it stops at the x. An empty value gives 0, not the default of 600.
  // Values outside the range of int are clamped to its nearest end.
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\nminGameWidth=1024px\nminGameHeight=\ntitleColor=0xFF00\n"
                       "loginCenterColor=65280\nedgeImage3=-2\nedgeImage5=abc\nport=+8080\n"
                       "logx=99999999999\nlogy=-99999999999\n"));
  EXPECT_EQ(m_config.minGameWidth, 1024);
  EXPECT_EQ(m_config.minGameHeight, 0);
  EXPECT_EQ(m_config.titleColor, 0u);
  // 65280 is 255 x 256, which puts green in the second lowest byte of a colour.
  EXPECT_EQ(m_config.loginCenterColor, os::Rgb(0, 255, 0));
  // Keys count from 1 and the vector from 0: edgeImage3 lands at index 2 and edgeImage5 at index
  // 4.
  EXPECT_EQ(m_config.edgeImages, (std::vector<int>{9, 9, -2, 9, 0, 9, 9, 9}));
  EXPECT_EQ(m_config.port, 8080);
  EXPECT_EQ(m_config.logx, INT_MAX);
  EXPECT_EQ(m_config.logy, INT_MIN);
}

TEST_F(RecordTest, WebglSettingReadsOnOffOrAuto) {
  struct Case {
    const char* line;
    WebglChoice expected;
  };
  // The whole value has to match, so 3d is not taken as a number and falls back to Auto, as do an
  // empty value and an absent key.
  const Case cases[] = {
      {"", WebglChoice::Auto},         {"webgl=auto\n", WebglChoice::Auto}, {"webgl=on\n", WebglChoice::On},
      {"webgl=ON\n", WebglChoice::On}, {"webgl=1\n", WebglChoice::On},      {"webgl=Off\n", WebglChoice::Off},
      {"webgl=0\n", WebglChoice::Off}, {"webgl=3d\n", WebglChoice::Auto},   {"webgl=\n", WebglChoice::Auto}};
  for (const Case& c : cases) {
    // The same m_config is parsed again for each line, so Auto after an On or Off row shows that
    // the earlier choice does not linger.
    ASSERT_TRUE(ParseIni(std::string("[global]\nlinkCount=1\n") + c.line));
    EXPECT_EQ(m_config.webgl, c.expected) << c.line;
  }
}

TEST_F(RecordTest, GetStringTellsEmptyFromAbsent) {
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\nfirstUrl=\n"));
  EXPECT_STREQ(m_config.GetString("global", "firstUrl", "dflt"), "");
  EXPECT_STREQ(m_config.GetString("global", "nothing", "dflt"), "dflt");
  EXPECT_STREQ(m_config.GetString("nosection", "firstUrl", "dflt"), "dflt");
  // The default stands in for an absent key only. A key that is present but empty reads as 0, not
  // 5.
  EXPECT_EQ(m_config.GetInt("global", "firstUrl", 5), 0);
  EXPECT_EQ(m_config.GetInt("global", "nothing", 5), 5);
}

TEST_F(RecordTest, LinkCountBelowOneFailsAndReadsNoList) {
  // The empty count reads as 0, so it fails like the other two. The sections that follow are
  // filled in to show that none of them is read once the link count is refused.
  for (const char* count : {"0", "-3", ""}) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(ParseIni(std::string("[global]\nlinkCount=") + count +
                          "\nmenuCount=1\npicCount=1\ngameButtonCount=1\ntitle=T\n"
                          "[link1]\nurl=x\n[menu1]\ntitle=m\n[gamePic1]\nwidth=3\n[gamebutton1]\nimage=1\n"));
    EXPECT_EQ(m_config.title, "T");  // the global record is read before the check
    EXPECT_TRUE(m_config.links.empty());
    EXPECT_TRUE(m_config.menus.empty());
    EXPECT_TRUE(m_config.gamePics.empty());
    EXPECT_TRUE(m_config.gameButtons.empty());
  }
}

TEST_F(RecordTest, NegativeCountsReadNoSections) {
  // The last count is the smallest int. Negative counts are accepted for these three lists and
  // leave them empty, whereas a negative linkCount makes Parse fail.
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\nmenuCount=-1\npicCount=-5\ngameButtonCount=-2147483648\n"
                       "[menu1]\ntitle=m\n[gamePic1]\nwidth=3\n[gamebutton1]\nimage=1\n"));
  EXPECT_TRUE(m_config.menus.empty());
  EXPECT_TRUE(m_config.gamePics.empty());
  EXPECT_TRUE(m_config.gameButtons.empty());
}

TEST_F(RecordTest, HugeCountsWithoutSectionsGiveEntriesOfDefaults) {
  // Section numbers start at 1, so gamePic100000 is the last element and gamebutton99999 is at
  // index 99998. That button's image=100000 leads to the last picture and its width of 17; the
  // last button has no section and gets 0.
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=100000\nmenuCount=100000\npicCount=100000\ngameButtonCount=100000\n"
                       "[gamePic100000]\nwidth=17\n[gamebutton99999]\nimage=100000\n"));
  ASSERT_EQ(m_config.links.size(), 100000u);
  ASSERT_EQ(m_config.menus.size(), 100000u);
  ASSERT_EQ(m_config.gamePics.size(), 100000u);
  ASSERT_EQ(m_config.gameButtons.size(), 100000u);
  EXPECT_EQ(m_config.links.back().url, "_blank");
  EXPECT_EQ(m_config.gamePics.back().width, 17);
  EXPECT_EQ(m_config.gameButtons[99998].picWidth, 17);
  EXPECT_EQ(m_config.gameButtons.back().picWidth, 0);
}

TEST_F(RecordTest, AbsurdCountsAreBoundedInsteadOfExhaustingMemory) {
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=2147483647\nmenuCount=2147483647\n"));
  // Counts above kMaxSectionCount are cut to it and parsing still succeeds. The limit cannot be
  // lowered under 100000 without failing the test above.
  EXPECT_EQ(m_config.links.size(), static_cast<std::size_t>(CGameConfig::kMaxSectionCount));
  EXPECT_EQ(m_config.menus.size(), static_cast<std::size_t>(CGameConfig::kMaxSectionCount));
}

TEST_F(RecordTest, ButtonPictureSizeComesFromItsPicture) {
  // Image numbers start at 1, so image=2 takes the second picture, 20 by 21. The others fall
  // outside 1 to 2: zero, negative, one past the end and the largest int, which leave the button's
  // picture size at 0.
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\npicCount=2\ngameButtonCount=5\n"
                       "[gamePic1]\nwidth=10\nheight=11\n[gamePic2]\nwidth=20\nheight=21\n"
                       "[gamebutton1]\nimage=2\n[gamebutton2]\nimage=0\n[gamebutton3]\nimage=-1\n"
                       "[gamebutton4]\nimage=3\n[gamebutton5]\nimage=2147483647\n"));
  ASSERT_EQ(m_config.gameButtons.size(), 5u);
  EXPECT_EQ(m_config.gameButtons[0].picWidth, 20);
  EXPECT_EQ(m_config.gameButtons[0].picHeight, 21);
  for (std::size_t i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_config.gameButtons[i].picWidth, 0);
    EXPECT_EQ(m_config.gameButtons[i].picHeight, 0);
  }
}

TEST_F(RecordTest, ButtonFieldsAreRead) {
  ASSERT_TRUE(ParseIni("[global]\nlinkCount=1\ngameButtonCount=1\n"
                       "[gamebutton1]\nx=-40\ny=3\ntype=12\nimage=1\ncolor=255\nshortCut=116\n"
                       "title=公告\nurl=http://127.0.0.1/notice\ntips=看公告\n"));
  const GameButtonEntry& b = m_config.gameButtons.at(0);
  EXPECT_EQ(b.x, -40);
  EXPECT_EQ(b.y, 3);
  EXPECT_EQ(b.type, 12);
  // 255 is pure red: red occupies the lowest byte of the number.
  EXPECT_EQ(b.color, os::Rgb(255, 0, 0));
  EXPECT_EQ(b.shortCut, 116);
  EXPECT_EQ(b.title, "公告");
  EXPECT_EQ(b.url, "http://127.0.0.1/notice");
  EXPECT_EQ(b.tips, "看公告");
}

}  // namespace
