/*
 * Cuts the server number out of an address by two searches, the second starting where the first
 * match ends.
 */
#include "platform/server_key.h"

std::optional<std::string> FindServerNumber(std::string_view gameUrl) {
  static constexpr std::string_view kMarker = "skey=";
  const std::size_t nMarker = gameUrl.find(kMarker);
  if (nMarker == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t nStart = nMarker + kMarker.size();
  const std::size_t nEnd = gameUrl.find('&', nStart);
  if (nEnd == std::string_view::npos) {
    return std::nullopt;
  }
  // For "p?skey=12&t=1" the start is 7 and the end 9, giving "12".
  return std::string(gameUrl.substr(nStart, nEnd - nStart));
}
