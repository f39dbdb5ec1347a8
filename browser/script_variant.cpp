/*
 * Converts page values one by one by type, then lays a call's arguments out backwards for
 * DispParams.
 */
#include "browser/script_variant.h"

#include <cmath>
#include <limits>

Variant ToVariant(const os::ScriptValue& value) {
  using Type = os::ScriptValue::Type;
  switch (value.type) {
    case Type::String:
      return Variant::Bstr(value.text);
    case Type::Boolean:
      return Variant::Bool(value.boolean);
    case Type::Null:
      return Variant::Null();
    case Type::Object: {
      Variant v;
      v.vt = VT_DISPATCH;
      return v;
    }
    case Type::Number: {
      const double d = value.number;
      // Negative zero stays a double, since an integer would lose its sign. So 3 gives VT_I4,
      // while 3.5, 2147483648 and NaN give VT_R8.
      const bool whole = std::isfinite(d) && std::trunc(d) == d && !(d == 0 && std::signbit(d));
      if (whole && d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
        return Variant::I4(static_cast<std::int32_t>(d));
      return Variant::R8(d);
    }
    case Type::Undefined:
      break;
  }
  return {};
}

DispParams ToDispParams(const std::vector<os::ScriptValue>& scriptArgs) {
  DispParams params;
  // Script arguments a, b, c are stored as c, b, a, so ScriptArg(0) finds a.
  for (auto it = scriptArgs.rbegin(); it != scriptArgs.rend(); ++it) params.rgvarg.push_back(ToVariant(*it));
  return params;
}
