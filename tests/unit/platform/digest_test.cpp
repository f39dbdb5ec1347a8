/*
 * Checks the MD5 and hex texts that Ccommon produces against known values. Both calls return C
 * strings, which are compared by content before the same object is called again. The last test
 * covers the bound on the length of the hex text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ccommon.h"

namespace {

struct DigestCase {
  const char* szInput;
  const char* szDigest;
};

// The test suite of RFC 1321, appendix A.5.
const DigestCase kRfc1321Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(DigestTest, MatchesRfc1321TestSuite) {
  for (const DigestCase& c : kRfc1321Cases) {
    Ccommon common;
    EXPECT_STREQ(common.GetMD5(c.szInput), c.szDigest) << "input: \"" << c.szInput << "\"";
  }
}

TEST(DigestTest, DigestsTheUtf8BytesOfTheText) {
  Ccommon common;
  EXPECT_STREQ(common.GetMD5("\xE7\x8E\xA9\xE5\xAE\xB6"),
               "069a4b89ae4e24f7718e5df99e80b75d");  // 玩家
}

TEST(DigestTest, ToHexWritesLowercaseHighNibbleFirst) {
  // 0x00 and 0x0f show that leading zeros are kept, 0x7f and 0x80 lie on either side of the top
  // bit, and 0xa5 would read 5a with its nibbles swapped.
  const unsigned char bytes[] = {0x00, 0x0f, 0x7f, 0x80, 0xa5, 0xff};
  Ccommon common;
  EXPECT_STREQ(common.ToHex(bytes, sizeof bytes), "000f7f80a5ff");
  // A count of zero gives an empty string, not null.
  EXPECT_STREQ(common.ToHex(bytes, 0), "");
}

TEST(DigestTest, ToHexCutsCountsThatWouldOverflowTheSharedText) {
  const std::vector<unsigned char> bytes(Ccommon::kDigestTextSize, 0xab);
  Ccommon common;
  const char* szText = common.ToHex(bytes.data(), bytes.size());
  // Each byte takes two digits and the terminator one place. With a size of 10, for example, four
  // whole bytes fit as 8 digits, which is size - 2, and a fifth would leave no room for the
  // terminator.
  EXPECT_EQ(std::strlen(szText), Ccommon::kDigestTextSize - 2);
  EXPECT_EQ(std::string(szText, 4), "abab");
}

}  // namespace
