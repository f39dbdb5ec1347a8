// What the launcher decides from the addresses its browser reports: which navigation is
// the hand-off to the game, and which completed document reveals the browsers.
#pragma once

#include <string>

namespace launcher {

// The two QQ login pages: they may carry the game header in their redirect parameters
// but are part of logging in, never the game.
inline constexpr const char* kQqOAuthJumpPage = "graph.qq.com/oauth/login_jump";
inline constexpr const char* kQqLoginPage = "xui.ptlogin2.qq.com/cgi-bin/xlogin";

// True when a navigation to `url` is the one to the game: it contains `gameHeader` (an
// empty header is in every address) and neither QQ login page. Case-sensitive.
bool IsGameAddress(const std::string& url, const std::string& gameHeader);

// True when a completed document at `url` shows the browsers: anything but a blank page
// or a script address. The literal "javacript" (sic) is what the test has always been.
bool RevealsBrowsers(const std::string& url);

}  // namespace launcher
