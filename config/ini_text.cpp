// UTF-8 signature removal and GB18030 to UTF-8 conversion (glibc iconv).
#include "ini_text.h"

#include <iconv.h>

#include <vector>

#include "config/utf8_text.h"

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

bool ConvertGb18030(std::string_view text, std::string& utf8) {
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // GB18030 never takes more than twice its bytes in UTF-8.
  std::vector<char> out(text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  utf8.assign(out.data(), out.size() - outLeft);
  return true;
}

}  // namespace

bool PrepareIniText(std::string_view raw, std::string& utf8) {
  // Files saved as UTF-8 by Windows Notepad start with a signature; kept, it would hide
  // the first section's name.
  if (raw.substr(0, kUtf8Signature.size()) == kUtf8Signature) {
    raw.remove_prefix(kUtf8Signature.size());
  }
  if (IsValidUtf8(raw)) {
    utf8.assign(raw);
    return true;
  }
  return ConvertGb18030(raw, utf8) && IsValidUtf8(utf8);
}
