// How the package side reports a start-up failure: a message box with no owner and
// an OK button, and the same words on standard error as one line, so that an operator
// starting the client from a terminal sees why it stopped.
#pragma once

#include <string>

// Shows `text` under `caption`; standard error gets the caption, the text and, when
// given, `detail` (what exactly went wrong).
void ReportStartupFailure(const std::string& text, const std::string& caption, const std::string& detail = {});
// Failures that show no message box still leave a line on standard error.
void ReportQuietFailure(const std::string& text);
