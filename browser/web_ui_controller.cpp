/*
 * Ties one browser's events to this object: Listen subscribes to completed navigations, and each
 * valid document they report gets this controller as its UI handler. A page's external call then
 * arrives in OnExternalCall, which turns the method name into an id and invokes m_external with
 * the converted arguments.
 */
#include "browser/web_ui_controller.h"

#include "browser/script_variant.h"

// RemoveUIHandler has to come first, because Listen(nullptr) clears m_browser. The listener's
// lambda holds this, so it must be gone before the object is.
CWebUIController::~CWebUIController() {
  if (m_browser) m_browser->RemoveUIHandler(this);
  Listen(nullptr);
}

HRESULT CWebUIController::Listen(os::BrowserControl* browser) {
  if (m_browser) {
    m_browser->RemoveNavigateListener(m_cookie);
    m_cookie = 0;
  }
  m_browser = browser;
  if (!m_browser) return S_OK;
  m_cookie =
      m_browser->AddNavigateListener([this](const os::BrowserDocument& document) { OnNavigateComplete2(document); });
  return S_OK;
}

void CWebUIController::OnNavigateComplete2(const os::BrowserDocument& document) { InstallOnDocument(document); }

void CWebUIController::InstallOnDocument(const os::BrowserDocument& document) {
  if (!document.IsValid()) return;
  document.browser->SetUIHandler(document, this);
}

HRESULT CWebUIController::GetExternal(ClientCall*& out) const {
  if (!m_external) return E_NOTIMPL;
  out = m_external;
  return S_OK;
}

void CWebUIController::OnExternalCall(const os::BrowserDocument&, const std::string& method,
                                      const std::vector<os::ScriptValue>& args) {
  ClientCall* external = nullptr;
  if (GetExternal(external) != S_OK) return;
  DISPID id = 0;
  // An unknown name fails inside the page's script; the client does nothing.
  if (external->GetIDsOfNames(method, id) != S_OK) return;
  external->Invoke(id, ToDispParams(args));
}
