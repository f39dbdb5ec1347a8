/*
 * Puts start-up failures on standard error; where a message box is shown too, the text is written
 * first, so it is out before the box opens.
 */
#include "startup_failure.h"

#include <cstdio>

#include "os/message_box.h"
#include "os/types.h"

void ReportStartupFailure(const std::string& text, const std::string& caption, const std::string& detail) {
  if (detail.empty()) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  } else {
    std::fprintf(stderr, "%s: %s (%s)\n", caption.c_str(), text.c_str(), detail.c_str());
  }
  os::MessageBox(nullptr, text, caption, os::mb::Ok);
}

void ReportQuietFailure(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
