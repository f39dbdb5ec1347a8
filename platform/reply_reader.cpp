/*
 * Parses a platform reply and takes one text out of it. The three readers share ParseObject, which
 * guarantees an object as root, and then test each value's type before using it, since jsoncpp
 * throws when a member is looked up in a string or number.
 */
#include "platform/reply_reader.h"

#include <json/json.h>

#include <exception>
#include <memory>

namespace {

// jsoncpp's default reader features: comments allowed and collected, any root value.
// The reader throws past its nesting limit (1000 levels); such a body, like any other
// that does not parse, gives no result.
std::optional<Json::Value> ParseObject(const std::string& body) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> pReader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!pReader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject()) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return root;
}

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

bool ErrnoTextIsZero(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) {
    ++i;
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  // Stops at the first non-zero digit or at the end of the digits: "10" is false at once, while
  // "-00", "0x1" and an empty text are true.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') {
      return false;
    }
  }
  return true;
}

std::optional<std::string> ReadUserName(const std::string& body) {
  const std::optional<Json::Value> root = ParseObject(body);
  if (!root) {
    return std::nullopt;
  }
  // The root is const, so a missing key yields a null value and inserts nothing. A numeric 0 is
  // refused below, as only a string passes.
  const Json::Value& errnoValue = (*root)["errno"];
  if (!errnoValue.isString() || !ErrnoTextIsZero(errnoValue.asString())) {
    return std::nullopt;
  }
  const Json::Value& data = (*root)["data"];
  if (data.isNull()) {
    return std::string();
  }
  if (!data.isObject()) {
    return std::nullopt;
  }
  const Json::Value& userName = data["user_name"];
  if (userName.isNull()) {
    return std::string();
  }
  if (!userName.isString()) {
    return std::nullopt;
  }
  return userName.asString();
}

std::optional<std::string> ReadServerName(const std::string& body) {
  const std::optional<Json::Value> root = ParseObject(body);
  if (!root) {
    return std::nullopt;
  }
  const Json::Value& serverName = (*root)["servername"];
  if (!serverName.isString()) {
    return std::nullopt;
  }
  return serverName.asString();
}

std::optional<std::string> ReadGsUrl(const std::string& body) {
  const std::optional<Json::Value> root = ParseObject(body);
  if (!root) {
    return std::nullopt;
  }
  const Json::Value& data = (*root)["data"];
  // The object test must come first, because it guards the lookup after it. Unlike in
  // ReadUserName, a missing or null data gives no result here.
  if (!data.isObject() || !data["gsurl"].isString()) {
    return std::nullopt;
  }
  return data["gsurl"].asString();
}
