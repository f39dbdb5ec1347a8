/*
 * Pins the exact text of the addresses that BuildSignedUrl and BuildServerNameUrl make. A signed
 * address shows platform, gkey, skey and type, then an MD5 digest over those values, a "#" and the
 * signing key. The types 0 and 3 must give an empty string.
 */
#include "platform/signed_url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Has to stay above kCases, whose strings are built from it: within one file such objects are
// initialised in order of definition.
const std::string kBase = "http://127.0.0.1:18080/api/platform";

struct SignedUrlCase {
  const char* szName;
  PlatformFields fields;
  int nType;
  std::string expected;  // digests computed independently (md5 of the digest input noted)
};

// The digest input has no separators, so p1, g7, s32 and type 1 run together as p1g7s321. The base
// address is not part of it, which is why the row with the extra "?" expects the first row's
// digest.
const SignedUrlCase kCases[] = {
    {"type 1 signs p1g7s321#KEY",
     {kBase, "p1", "g7", "s32", "KEY"},
     1,
     kBase + "?platform=p1&gkey=g7&skey=s32&type=1&sign=dbf7d6ed6618c67af3dddf8e8bd2e80d"},
    {"type 2 signs p1g7s322#KEY",
     {kBase, "p1", "g7", "s32", "KEY"},
     2,
     kBase + "?platform=p1&gkey=g7&skey=s32&type=2&sign=9bf9982d6dc236a29b849ac246301e76"},
    {"empty sign key: input ends with #",
     {kBase, "p1", "g7", "s32", ""},
     1,
     kBase + "?platform=p1&gkey=g7&skey=s32&type=1&sign=a6684f6acd1483cd4e13b78d8d5ff4be"},
    {"empty skey: p1g71#KEY and skey=&type=",
     {kBase, "p1", "g7", "", "KEY"},
     1,
     kBase + "?platform=p1&gkey=g7&skey=&type=1&sign=7ec0f34b7ffc3a825bdef4e3889211cb"},
    {"urlplatform ending in ? is kept as it is",
     {kBase + "?", "p1", "g7", "s32", "KEY"},
     1,
     kBase + "??platform=p1&gkey=g7&skey=s32&type=1&sign=dbf7d6ed6618c67af3dddf8e8bd2e80d"},
    {"no type but 1 or 2", {kBase, "p1", "g7", "s32", "KEY"}, 3, ""},
    {"type 0", {kBase, "p1", "g7", "s32", "KEY"}, 0, ""},
};

TEST(SignedUrlTest, BuildsSignedAddresses) {
  for (const SignedUrlCase& c : kCases) {
    EXPECT_EQ(BuildSignedUrl(c.fields, c.nType), c.expected) << c.szName;
  }
}

TEST(SignedUrlTest, NeverSendsTheSigningKey) {
  const PlatformFields fields{kBase, "p1", "g7", "s32", "very-secret-key"};
  for (const int nType : {1, 2}) {
    EXPECT_EQ(BuildSignedUrl(fields, nType).find("very-secret-key"), std::string::npos);
  }
}

TEST(SignedUrlTest, LongFieldsGiveTheWholeAddress) {
  const std::string longText(254, 'x');
  const PlatformFields fields{kBase, longText, longText, longText, longText};
  const std::string url = BuildSignedUrl(fields, 1);
  // Base 35, fields 762, fixed text 35 and hex digest 32 make 864 characters; the fourth long
  // field is the key, which adds no length.
  EXPECT_EQ(url.size(), kBase.size() + 3 * 254 +
                            std::string("?platform=&gkey=&skey=&type=1&sign=").size() + 32);
}

TEST(SignedUrlTest, ServerNameAddressAppendsTheNumberUnsigned) {
  EXPECT_EQ(BuildServerNameUrl(kBase, "123"), kBase + "123");
  EXPECT_EQ(BuildServerNameUrl(kBase, ""), kBase);
}

}  // namespace
