// Script values typed as the classic engine types them, and passed in reverse order.
#include <gtest/gtest.h>

#include <cmath>

#include "browser/script_variant.h"

namespace {

using os::ScriptValue;

// Converts single script values to variants and then a whole argument list to the array an invoke
// receives. The table checks only the type tag, and the lines after it check that the payload
// lands in the member that belongs to the tag.
TEST(ScriptVariantTest, TypesLikeTheClassicEngine) {
  const struct {
    const char* what;
    ScriptValue value;
    VARTYPE vt;
  } cases[] = {
      {"string", ScriptValue::String("1"), VT_BSTR},
      {"empty string", ScriptValue::String(""), VT_BSTR},
      {"whole number", ScriptValue::Number(1), VT_I4},
      {"negative whole", ScriptValue::Number(-2147483648.0), VT_I4},
      {"largest int32", ScriptValue::Number(2147483647.0), VT_I4},
      {"past int32", ScriptValue::Number(2147483648.0), VT_R8},
      {"fraction", ScriptValue::Number(1.5), VT_R8},
      {"minus zero", ScriptValue::Number(-0.0), VT_R8},
      {"NaN", ScriptValue::Number(std::nan("")), VT_R8},
      {"boolean", ScriptValue::Boolean(true), VT_BOOL},
      {"undefined", ScriptValue{}, VT_EMPTY},
      {"null", ScriptValue{ScriptValue::Type::Null, false, 0, {}}, VT_NULL},
      {"object", ScriptValue{ScriptValue::Type::Object, false, 0, {}}, VT_DISPATCH},
  };
  // A number becomes VT_I4 only when it is whole, fits int32 and is not minus zero, whose sign an
  // integer would lose. So 2147483647 is VT_I4, while 2147483648 needs VT_R8.
  for (const auto& c : cases) EXPECT_EQ(ToVariant(c.value).vt, c.vt) << c.what;
  EXPECT_EQ(ToVariant(ScriptValue::Number(-7)).lVal, -7);
  // The two bytes after the letter are one UTF-8 character and must come through unchanged.
  EXPECT_EQ(ToVariant(ScriptValue::String("a\xC3\xA9")).bstrVal, "a\xC3\xA9");
  EXPECT_TRUE(ToVariant(ScriptValue::Boolean(true)).boolVal);
  EXPECT_DOUBLE_EQ(ToVariant(ScriptValue::Number(2.5)).dblVal, 2.5);
}

TEST(ScriptVariantTest, ArgumentsArriveReversed) {
  const DispParams p = ToDispParams({ScriptValue::String("a"), ScriptValue::Number(2), ScriptValue::Boolean(false)});
  ASSERT_EQ(p.cArgs(), 3u);
  // The arguments "a", 2, false fill slots 2, 1, 0. ScriptArg(i) undoes the reversal by counting
  // in script order.
  EXPECT_EQ(p.rgvarg[0].vt, VT_BOOL);
  EXPECT_EQ(p.rgvarg[2].bstrVal, "a");
  EXPECT_EQ(p.ScriptArg(0).bstrVal, "a");
  EXPECT_EQ(p.ScriptArg(1).lVal, 2);
}

}  // namespace
