// The values that cross the script bridge, typed as the classic script engine types
// them (VARIANT type codes), the argument block of a call (arguments in reverse order,
// as dispatch passes them) and the result codes the bridge answers with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClientCall;

using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using VARTYPE = std::uint16_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_INT = 22;
constexpr VARTYPE VT_UINT = 23;

struct Variant {
  VARTYPE vt = VT_EMPTY;
  std::int32_t lVal = 0;           // VT_I4 and VT_INT
  std::uint32_t uintVal = 0;       // VT_UINT
  double dblVal = 0;               // VT_R8
  bool boolVal = false;            // VT_BOOL
  std::string bstrVal;             // VT_BSTR, UTF-8
  ClientCall* pdispVal = nullptr;  // VT_DISPATCH (script objects arrive as none)

  static Variant Bstr(std::string text);
  static Variant I4(std::int32_t value);
  static Variant Int(std::int32_t value);
  static Variant UInt(std::uint32_t value);
  static Variant R8(double value);
  static Variant Bool(bool value);
  static Variant Null();
  friend bool operator==(const Variant&, const Variant&) = default;
};

// A call's arguments: with n arguments the first script argument is rgvarg[n-1] and the
// last is rgvarg[0].
struct DispParams {
  std::vector<Variant> rgvarg;
  std::size_t cArgs() const { return rgvarg.size(); }
  // The i-th script argument (0 = first), counted from the end of rgvarg.
  const Variant& ScriptArg(std::size_t i) const { return rgvarg[rgvarg.size() - 1 - i]; }
};
