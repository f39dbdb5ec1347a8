// JsCallClient's commands: 1 ends the game window, 2 restarts the client and ends it,
// 4 re-points the type-12 link button, 6 sets the title line; 3, 5 and others do nothing.
#include <cctype>
#include <climits>

#include "browser/game_dialog_callback.h"
#include "browser/local_text.h"
#include "config/utf8_text.h"

namespace {

constexpr int kLinkButtonType = 12;
constexpr std::size_t kValueBufferSize = 256;
constexpr std::size_t kTitleFormatSize = 512;
constexpr std::size_t kTitleLineChars = 255;

// Read like _wtoi: leading white space, a sign, digits up to the first non-digit; no
// leading digits gives 0. Out-of-range values saturate.
int ParseDecimal(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The value argument of commands 4 and 6 in its 256-byte buffer; false when it is
// missing or does not fit.
bool ValueArgument(const DispParams& params, std::string& value) {
  if (params.cArgs() < 2) return false;
  const Variant& second = params.ScriptArg(1);
  if (second.vt != VT_BSTR) return false;
  char buffer[kValueBufferSize];
  // The conversion is given one byte less than the buffer: values of 255 bytes or more
  // are refused.
  if (!WideToLocal(second.bstrVal, buffer, sizeof buffer - 1)) return false;
  value = buffer;
  return true;
}

}  // namespace

int JsCallClientCommandNumber(const Variant& first) {
  switch (first.vt) {
    case VT_INT:
      return first.lVal;
    case VT_UINT:
      return static_cast<int>(first.uintVal);
    case VT_BSTR:
      return ParseDecimal(first.bstrVal);
    default:
      return 0;
  }
}

void ExecuteJsCallClient(IGameWindowCommands& game, const DispParams& params) {
  if (params.cArgs() == 0) return;
  const int command = JsCallClientCommandNumber(params.ScriptArg(0));
  std::string value;
  switch (command) {
    case 1:
      game.OnOK();
      break;
    case 2:
      // Without a new instance in its place this one goes on.
      if (game.RunNewInstance()) game.OnOK();
      break;
    case 4:
      if (ValueArgument(params, value)) game.SetButtonLink(kLinkButtonType, value);
      break;
    case 6: {
      if (!ValueArgument(params, value)) break;
      const std::string title = game.GetConfiguredTitle() + "-" + value;
      const std::string formatted = CutToWholeCharacters(title, kTitleFormatSize - 1);
      game.SetTitleLine(CutToWholeCharacters(formatted, kTitleLineChars));
      game.LayoutControls();
      game.RedrawBrowser();
      break;
    }
    default:
      break;  // 3, 5 and any other number: nothing observable
  }
}
