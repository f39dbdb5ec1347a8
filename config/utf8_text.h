// UTF-8, the client's 8-bit text: read a character at a time (strictly, or with U+FFFD
// for what is ill formed), checked, counted in UTF-16 units and cut at whole characters.
// Every walk over UTF-8 text in the client goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Character {
  char32_t code;
  std::size_t length;  // bytes, 1 to 4
  bool wellFormed;
};

// The character the text starts with; the text must not be empty. A well-formed
// sequence (no overlong form, no surrogate, at most U+10FFFF) gives its character. An
// ill-formed start reads as U+FFFD over its maximal subpart, as Unicode recommends, and
// is not well formed.
Utf8Character DecodeUtf8(std::string_view text);

bool IsValidUtf8(std::string_view text);

// UTF-16 units of the text: two for a character beyond U+FFFF, one for any other and for
// each ill-formed part (read as U+FFFD).
std::size_t Utf16Units(std::string_view text);

// The longest prefix of text of at most maxBytes bytes that ends on a whole character.
std::string CutToWholeCharacters(std::string_view text, std::size_t maxBytes);

void AppendUtf8(std::string& out, char32_t code);
