// The title the launcher gives the game window: the configured title followed by the
// number of the server the player chose, read out of the game address.
#pragma once

#include <string>

namespace launcher {

// The configured title T0 extended with the server of the game address `url`: the number
// text S after the first `serverIndexHeader` up to the next "&" gives " [双线S服]" when
// its value is at most 8000, otherwise " [不删档D服]" with D the third to fifth
// characters of S without their leading zeros (only the characters S has). T0 unchanged
// when the header is empty, absent, or not followed by an "&". At most 255 bytes in
// GB18030, cut at a whole character.
std::string ComposeServerTitle(const std::string& title, const std::string& url, const std::string& serverIndexHeader);

}  // namespace launcher
