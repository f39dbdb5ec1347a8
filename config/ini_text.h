// The INI item's text as the INI store gets it: UTF-8 without a signature. Packages are
// made on Chinese Windows systems, so text that is not valid UTF-8 is taken as GB18030.
#pragma once

#include <string>
#include <string_view>

// False when the text is neither UTF-8 nor convertible from GB18030.
bool PrepareIniText(std::string_view raw, std::string& utf8);
