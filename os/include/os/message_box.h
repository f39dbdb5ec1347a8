// Modal message boxes: the start-up failures (OK only, no owner) and the questions the
// windows ask (style mb::Question: OK and Cancel, Cancel default, kept above the other
// windows). Returns IDOK or IDCANCEL; closing the box counts as Cancel.
#pragma once

#include <string>

namespace os {

class Window;

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style);

}  // namespace os
