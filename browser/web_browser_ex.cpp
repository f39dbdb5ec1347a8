/*
 * Connects the controller to navigations, refusing until the browser is created.
 */
#include "browser/web_browser_ex.h"

bool CWebBrowserEx::ConnectController() {
  if (!IsCreated()) return false;
  m_controller.Listen(this);
  return true;
}
