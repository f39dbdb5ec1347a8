/*
 * Each factory starts from a default Variant and sets the type code and, except for Null, its one
 * value field. Unused fields keep their defaults, so equality compares only type and value in
 * practice.
 */
#include "browser/variant.h"

Variant Variant::Bstr(std::string text) {
  Variant v;
  v.vt = VT_BSTR;
  v.bstrVal = std::move(text);
  return v;
}
Variant Variant::I4(std::int32_t value) {
  Variant v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}
Variant Variant::Int(std::int32_t value) {
  Variant v;
  v.vt = VT_INT;
  v.lVal = value;
  return v;
}
Variant Variant::UInt(std::uint32_t value) {
  Variant v;
  v.vt = VT_UINT;
  v.uintVal = value;
  return v;
}
Variant Variant::R8(double value) {
  Variant v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}
Variant Variant::Bool(bool value) {
  Variant v;
  v.vt = VT_BOOL;
  v.boolVal = value;
  return v;
}
Variant Variant::Null() {
  Variant v;
  v.vt = VT_NULL;
  return v;
}
