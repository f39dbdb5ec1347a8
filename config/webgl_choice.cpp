/*
 * Maps the setting's text to a choice and back; unknown text falls to Auto, so reading it cannot
 * fail.
 */
#include "config/webgl_choice.h"

#include <algorithm>
#include <cctype>

WebglChoice WebglChoiceOf(std::string value) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (value == "on" || value == "1") return WebglChoice::On;
  if (value == "off" || value == "0") return WebglChoice::Off;
  return WebglChoice::Auto;
}

const char* WebglChoiceName(WebglChoice choice) {
  switch (choice) {
    case WebglChoice::On: return "on";
    case WebglChoice::Off: return "off";
    case WebglChoice::Auto: break;
  }
  return "auto";
}
