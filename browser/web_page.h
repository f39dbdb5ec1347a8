// The page a window scripts: the document its DocumentComplete handler attached, and
// calls of that document's functions by name with comma-separated text arguments.
// Failures are silent; the last one is kept in m_lastError.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "browser/variant.h"
#include "os/browser.h"

class CWebPage {
 public:
  CWebPage() = default;
  virtual ~CWebPage() = default;
  CWebPage(const CWebPage&) = delete;
  CWebPage& operator=(const CWebPage&) = delete;

  // Holds this document from now on; with no document: "NULL pointer", false, and the
  // old document stays.
  bool AttachDocument(const os::BrowserDocument& document);
  bool GetScriptDispatch(os::BrowserDocument& out);
  // Calls functionName in the attached document. argumentText is split at commas;
  // empty pieces are skipped and at most 8 are passed, as strings, in order. Null or
  // empty text passes none. False when there is no document or the page answered
  // at once that the call failed; a page that answers later (the real browser) records
  // its failure in m_lastError then.
  bool InvokeScript(const std::string& functionName, const char* argumentText);
  // Calls the page's clientCallJs with code, and when format is given "," and the
  // formatted values (at most 63 bytes).
  void CallClientJs(int code, const char* format, ...) __attribute__((format(printf, 3, 4)));

  void RecordError(const std::string& text);
  static std::string SystemErrorText(HRESULT code);

  static constexpr std::size_t kMaxPieces = 8;

  void ApplyCallResult(const os::ScriptCallResult& result);

  std::optional<os::BrowserDocument> m_document;
  std::string m_lastError;
  std::array<Variant, 16> m_args;  // the last call's arguments, reversed

 private:
  std::shared_ptr<CWebPage*> m_self = std::make_shared<CWebPage*>(this);  // for late answers
};
