// Page script values to bridge values, typed as the classic engine does: strings are
// VT_BSTR, whole numbers in the 32-bit range VT_I4, other numbers VT_R8, booleans
// VT_BOOL; undefined is VT_EMPTY, null VT_NULL, objects VT_DISPATCH with no object.
#pragma once

#include <vector>

#include "browser/variant.h"
#include "os/browser.h"

Variant ToVariant(const os::ScriptValue& value);
// The argument block of a call, reversed as dispatch passes it.
DispParams ToDispParams(const std::vector<os::ScriptValue>& scriptArgs);
