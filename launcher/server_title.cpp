#include "launcher/server_title.h"

#include <cctype>
#include <climits>

#include "config/text_fit.h"

namespace launcher {
namespace {

constexpr std::size_t kTitleWidth = 256;  // 255 bytes and the terminator
constexpr long kLastTwoLineServer = 8000;

// The value of the leading number, read as atoi does (spaces, a sign, digits), saturated
// instead of overflowing.
long LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return negative ? -value : value;
}

// Digits 3 to 5 of a no-delete server number without leading zeros: "80105" -> "105",
// "80012" -> "12", "80000" -> "". A shorter text uses what it has: "9001" -> "1".
std::string NoDeleteServerDigits(const std::string& number) {
  if (number.size() <= 2) return {};
  std::string digits = number.substr(2, 3);
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

}  // namespace

std::string ComposeServerTitle(const std::string& title, const std::string& url, const std::string& serverIndexHeader) {
  if (serverIndexHeader.empty()) return title;
  const std::size_t at = url.find(serverIndexHeader);
  if (at == std::string::npos) return title;
  // The number starts after the header; an "&" inside the header itself does not end it.
  const std::size_t start = at + serverIndexHeader.size();
  const std::size_t amp = url.find('&', start);
  if (amp == std::string::npos) return title;
  const std::string number = url.substr(start, amp - start);
  const std::string suffix = LeadingNumber(number) <= kLastTwoLineServer
                                 ? " [双线" + number + "服]"
                                 : " [不删档" + NoDeleteServerDigits(number) + "服]";
  return FitText(title + suffix, kTitleWidth);
}

}  // namespace launcher
