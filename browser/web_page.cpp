#include "browser/web_page.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "browser/local_text.h"
#include "config/utf8_text.h"

namespace {

constexpr std::size_t kArgumentTextSize = 128;
constexpr std::size_t kFormattedSize = 64;

std::vector<std::string> SplitPieces(const char* text) {
  std::vector<std::string> pieces;
  if (!text) return pieces;
  const std::string all(text);
  std::size_t start = 0;
  while (start <= all.size() && pieces.size() < CWebPage::kMaxPieces) {
    std::size_t comma = all.find(',', start);
    if (comma == std::string::npos) comma = all.size();
    if (comma > start) pieces.push_back(all.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

}  // namespace

void CWebPage::RecordError(const std::string& text) { m_lastError = "JSCall Error:\n" + text; }

std::string CWebPage::SystemErrorText(HRESULT code) {
  switch (code) {
    case DISP_E_UNKNOWNNAME:
      return "Unknown name.";
    case E_FAIL:
      return "Unspecified error";
    case E_NOTIMPL:
      return "Not implemented";
    case E_INVALIDARG:
      return "The parameter is incorrect.";
    default:
      return "FormatMessage Netive Error";
  }
}

bool CWebPage::AttachDocument(const os::BrowserDocument& document) {
  if (!document.IsValid()) {
    RecordError("NULL pointer");
    return false;
  }
  m_document = document;
  return true;
}

bool CWebPage::GetScriptDispatch(os::BrowserDocument& out) {
  if (!m_document) {
    RecordError("NULL pointer");
    return false;
  }
  out = *m_document;
  return true;
}

void CWebPage::ApplyCallResult(const os::ScriptCallResult& result) {
  if (result.status == os::ScriptCallStatus::NoFunction || result.status == os::ScriptCallStatus::NoDocument) {
    // The document has no such function (or is no longer there to have one).
    RecordError(SystemErrorText(DISP_E_UNKNOWNNAME));
  }
  // A function that threw, or a call that failed otherwise, leaves the error as it was.
}

bool CWebPage::InvokeScript(const std::string& functionName, const char* argumentText) {
  try {
    os::BrowserDocument document;
    if (!GetScriptDispatch(document)) return false;
    const std::vector<std::string> pieces = SplitPieces(argumentText);
    m_args.fill(Variant{});
    for (std::size_t i = 0; i < pieces.size(); ++i) m_args[i] = Variant::Bstr(pieces[pieces.size() - 1 - i]);

    // The answer may come at once or later from the main loop; a late answer only
    // records its error, and only while this page exists.
    struct Call {
      std::weak_ptr<CWebPage*> page;
      bool returned = false;
      std::optional<os::ScriptCallResult> immediate;
    };
    auto call = std::make_shared<Call>();
    call->page = m_self;
    document.browser->CallFunction(document, functionName, pieces, [call](const os::ScriptCallResult& result) {
      if (!call->returned) {
        call->immediate = result;
      } else if (auto page = call->page.lock()) {
        (*page)->ApplyCallResult(result);
      }
    });
    call->returned = true;
    if (!call->immediate) return true;  // sent; the page answers later
    ApplyCallResult(*call->immediate);
    return call->immediate->status == os::ScriptCallStatus::Ok;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CWebPage::CallClientJs(int code, const char* format, ...) {
  std::string argumentText = std::to_string(code);
  if (format) {
    char formatted[kFormattedSize * 4];  // room to cut on a whole character
    va_list values;
    va_start(values, format);
    std::vsnprintf(formatted, sizeof formatted, format, values);
    va_end(values);
    argumentText += "," + CutToWholeCharacters(formatted, kFormattedSize - 1);
  }
  argumentText = CutToWholeCharacters(argumentText, kArgumentTextSize - 1);
  InvokeScript("clientCallJs", argumentText.c_str());
}
