/*
 * Classifies addresses by substring search without parsing them, so a match in the query counts
 * like one in the host.
 */
#include "launcher/navigation_rules.h"

namespace launcher {
namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

bool IsGameAddress(const std::string& url, const std::string& gameHeader) {
  if (url.find(gameHeader) == std::string::npos) return false;
  return !Contains(url, kQqOAuthJumpPage) && !Contains(url, kQqLoginPage);
}

bool RevealsBrowsers(const std::string& url) {
  // An empty address contains neither text and so reveals the browsers.
  return !Contains(url, "about:blank") && !Contains(url, "javacript");
}

}  // namespace launcher
