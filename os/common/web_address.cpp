// The check every opened link passes: an absolute http or https address, or a web host
// written without its scheme, and nothing else.
#include <cctype>

#include "os/open_uri.h"

namespace os {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

bool IsHostChar(unsigned char c) {
  // Letters, digits, '-', '.', '_', percent escapes and (international) UTF-8 bytes.
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '%' || c >= 0x80;
}

bool IsValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {  // an IPv6 literal
    if (host.back() != ']' || host.size() < 3) return false;
    for (char c : host.substr(1, host.size() - 2)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return true;
  }
  for (char c : host) {
    if (!IsHostChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;  // spaces and control characters
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = text.substr(0, colon);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return false;
  std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  const std::size_t portColon = authority.rfind(':');
  if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
    if (!IsValidPort(authority.substr(portColon + 1))) return false;
    host = authority.substr(0, portColon);
  }
  return IsValidHost(host);
}

std::string WebAddressOf(std::string_view text) {
  if (IsWebAddress(text)) return std::string(text);
  // No scheme: the text up to the first "/", "?" or "#" must be a host name with a dot
  // and a letter after its last dot (a top-level domain), as a web host is written.
  if (text.empty() || text.find(':') != std::string_view::npos) return {};
  const std::string_view host = text.substr(0, text.find_first_of("/?#"));
  const std::size_t dot = host.rfind('.');
  if (host.empty() || host.front() == '.' || dot == std::string_view::npos || dot + 1 >= host.size() ||
      !std::isalpha(static_cast<unsigned char>(host[dot + 1])))
    return {};
  const std::string address = "http://" + std::string(text);
  return IsWebAddress(address) ? address : std::string();
}

}  // namespace os
