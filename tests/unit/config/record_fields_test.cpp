// The field table names every member of each record once: a member added to a record
// without a row of the table would be neither read nor dumped.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "config/record_fields.h"

namespace {

// Converts to any member type, so that counting how many of it brace-initialise a
// record counts the record's members.
struct AnyMember {
  template <typename T>
  operator T() const;  // NOLINT: implicit on purpose
};

template <typename Record, typename... Members>
constexpr std::size_t MemberCount() {
  if constexpr (requires { Record{Members{}..., AnyMember{}}; }) {
    return MemberCount<Record, Members..., AnyMember>();
  } else {
    return sizeof...(Members);
  }
}

struct TableReport {
  std::size_t nMembers = 0;
  std::size_t nRows = 0;
  std::size_t nDistinctMembers = 0;
  std::size_t nDistinctKeys = 0;
  bool operator==(const TableReport&) const = default;
};

void PrintTo(const TableReport& r, std::ostream* os) {
  *os << r.nMembers << " members; " << r.nRows << " rows naming " << r.nDistinctMembers << " members under "
      << r.nDistinctKeys << " keys";
}

template <typename Record, std::size_t N>
TableReport Report(const RecordField<Record> (&fields)[N]) {
  std::vector<typename RecordField<Record>::Member> members;
  std::set<std::string> keys;
  for (const RecordField<Record>& field : fields) {
    bool bSeen = false;
    for (const auto& member : members) bSeen = bSeen || member == field.member;
    if (!bSeen) members.push_back(field.member);
    keys.insert(field.key);
  }
  return {MemberCount<Record>(), N, members.size(), keys.size()};
}

// As many rows as members, each naming another member under another key: every member
// has its row.
TableReport Complete(std::size_t nMembers) { return {nMembers, nMembers, nMembers, nMembers}; }

TEST(RecordFieldsTest, EveryMemberOfEachRecordHasItsOwnRow) {
  const TableReport global = Report(kGlobalFields);
  EXPECT_EQ(global, Complete(global.nMembers)) << "global";
  const TableReport link = Report(kLinkFields);
  EXPECT_EQ(link, Complete(link.nMembers)) << "link";
  const TableReport menu = Report(kMenuFields);
  EXPECT_EQ(menu, Complete(menu.nMembers)) << "menu";
  const TableReport picture = Report(kGamePicFields);
  EXPECT_EQ(picture, Complete(picture.nMembers)) << "gamePic";
  const TableReport button = Report(kGameButtonFields);
  EXPECT_EQ(button, Complete(button.nMembers)) << "gamebutton";
}

// The counter itself: a record of known shape.
struct ThreeMembers {
  int a = 0;
  std::string b;
  os::Colour c = 0;
};
static_assert(MemberCount<ThreeMembers>() == 3);

// Texts are cut to a width; a text row without one would keep nothing.
TEST(RecordFieldsTest, EveryTextRowHasAWidth) {
  auto check = [](const auto& fields) {
    for (const auto& field : fields) {
      const bool bText = field.member.index() == 2;
      EXPECT_EQ(bText, field.width > 0) << field.key;
    }
  };
  check(kGlobalFields);
  check(kLinkFields);
  check(kMenuFields);
  check(kGamePicFields);
  check(kGameButtonFields);
}

}  // namespace
