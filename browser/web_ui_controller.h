// The controller of a browser host. It listens to the browser's completed navigations
// and installs itself on every document as its UI handler: no context menu, no border,
// no scroll bars, no text selection outside form fields, and the owning window's script
// bridge (m_external) as window.external where one is set.
#pragma once

#include "browser/client_call.h"
#include "os/browser.h"

// DOCHOSTUIFLAG_DIALOG | NO3DBORDER | SCROLL_NO | THEME | USE_WINDOWLESS_SELECTCONTROL.
constexpr unsigned kHostInfoFlags = 0x0804000D;

class CWebUIController : public os::BrowserUIHandler {
 public:
  CWebUIController() = default;
  ~CWebUIController() override;
  CWebUIController(const CWebUIController&) = delete;
  CWebUIController& operator=(const CWebUIController&) = delete;

  // Ends any earlier subscription, then listens to this browser (none: just ends).
  HRESULT Listen(os::BrowserControl* browser);
  // The event face: a completed navigation of the top page or a frame.
  void OnNavigateComplete2(const os::BrowserDocument& document);
  void InstallOnDocument(const os::BrowserDocument& document);

  // The handler face.
  bool ShowContextMenu() override { return true; }  // taken: nothing is shown
  unsigned GetHostInfo() override { return kHostInfoFlags; }
  // S_OK with m_external when set, E_NOTIMPL when not.
  HRESULT GetExternal(ClientCall*& out) const;
  void OnExternalCall(const os::BrowserDocument& from, const std::string& method,
                      const std::vector<os::ScriptValue>& args) override;

  os::BrowserControl* m_browser = nullptr;
  ClientCall* m_external = nullptr;  // not owned: the owning window keeps it
  unsigned m_cookie = 0;
};
