// The browser host with its controller: the windows' browser (launcher 150, game and GM
// chat 170).
#pragma once

#include "browser/web_browser.h"
#include "browser/web_ui_controller.h"

class CWebBrowserEx : public CWebBrowser {
 public:
  // The object page script sees as window.external; no ownership is taken.
  void SetExternal(ClientCall* dispatch) { m_controller.m_external = dispatch; }
  // True when the controller now listens to this browser's navigations.
  bool ConnectController();

  CWebUIController m_controller;
};
