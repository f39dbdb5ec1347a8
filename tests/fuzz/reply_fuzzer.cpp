// Fuzz target: a platform reply body, read by each of the three requests' readers and
// converted into its field as the requests do.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/reply_reader.h"
#include "platform/utf8_to_local.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (auto reader : {&ReadUserName, &ReadServerName, &ReadGsUrl}) {
    const std::optional<std::string> member = reader(body);
    if (!member) continue;
    char field[256];
    std::memset(field, 0, sizeof field);
    Utf8ToLocal(member->c_str(), field, sizeof field);
  }
  return 0;
}
