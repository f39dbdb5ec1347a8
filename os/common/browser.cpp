// The toolkit-independent half of BrowserControl: creation, the page area's size, event
// delivery to the owning window and to the listeners, and the UI handler.
#include "os/browser.h"

#include <algorithm>

#include "browser_impl.h"

namespace os {

BrowserControl::BrowserControl() = default;

BrowserControl::~BrowserControl() {
  // The native side goes first, so no page event reaches a half-destroyed control.
  Destroy();
}

bool BrowserControl::CreateBrowser(Window& parent, const Rect& rect, int controlId, bool visible,
                                   const BrowserOptions& options) {
  // A second call on a live control is refused, as is a parent that has no native window yet.
  if (IsCreated() || !parent.Backend()) return false;
  m_options = options;
  auto impl = detail::CreateBrowserImpl(*this);
  if (!impl) return false;
  auto host = impl->CreateHost(*parent.Backend(), rect, visible);
  if (!host) return false;
  // From here the control owns the native side. If attaching then fails, m_impl is reset, so a
  // failed call leaves no native side behind.
  m_impl = std::move(impl);
  m_pageSize = {std::max(0, rect.Width()), std::max(0, rect.Height())};
  m_hiddenLayoutSize = m_pageSize;
  if (!AttachChildBackend(std::move(host), parent, controlId)) {
    m_impl.reset();
    return false;
  }
  // The size can reach the page only now, because ApplyPageSize does nothing until the control is
  // created and m_impl is set.
  ApplyPageSize();
  return true;
}

void BrowserControl::Navigate(const std::string& url) {
  if (IsCreated() && m_impl) m_impl->Navigate(url);
}

void BrowserControl::Refresh() {
  if (IsCreated() && m_impl) m_impl->Refresh();
}

void BrowserControl::LeavePageFullScreen() {
  if (IsCreated() && m_impl) m_impl->LeavePageFullScreen();
}

BrowserDocument BrowserControl::GetDocument() const { return m_topDocument; }

std::unique_ptr<LeavingPage> BrowserControl::LetPageLeave() {
  if (!IsCreated() || !m_impl) return nullptr;
  // Cleared before the page goes, so GetDocument no longer names a page that has left this
  // control.
  m_topDocument = {};
  return m_impl->LetPageLeave();
}

void BrowserControl::SetPageWidth(int width) {
  // The size is remembered only while the page is shown. Setting the width of a shown 800 by 600
  // page to 0 keeps 800 by 600 here and leaves 0 by 600 in m_pageSize; a further call while hidden
  // does not overwrite the remembered size.
  if (IsPageShown()) m_hiddenLayoutSize = m_pageSize;
  m_pageSize.cx = std::max(0, width);
  ApplyPageSize();
}

void BrowserControl::SetPageHeight(int height) {
  if (IsPageShown()) m_hiddenLayoutSize = m_pageSize;
  m_pageSize.cy = std::max(0, height);
  ApplyPageSize();
}

void BrowserControl::OnSize(Size size) {
  // A revealed page follows its host; a hidden one (zero) stays hidden, laid out at the
  // host's size, where it will be revealed.
  if (IsPageShown()) m_pageSize = size;
  else m_hiddenLayoutSize = size;
  ApplyPageSize();
}

void BrowserControl::ApplyPageSize() {
  if (IsCreated() && m_impl) m_impl->SetPageArea(GetPageLayoutSize(), IsPageShown());
}

void BrowserControl::SetSilent(bool silent) {
  m_silent = silent;
  if (IsCreated() && m_impl) m_impl->SetSilent(silent);
}

unsigned BrowserControl::AddNavigateListener(std::function<void(const BrowserDocument&)> listener) {
  // Cookies count up, so the number of a removed listener is not handed to the next one.
  const unsigned cookie = m_nextCookie++;
  m_listeners.emplace(cookie, std::move(listener));
  return cookie;
}

void BrowserControl::RemoveNavigateListener(unsigned cookie) { m_listeners.erase(cookie); }

void BrowserControl::SetUIHandler(const BrowserDocument& document, BrowserUIHandler* handler) {
  // A document of another control, or one that names no control, changes nothing here.
  if (document.browser != this) return;
  m_uiHandler = handler;
  // A null handler applies flags of 0. The handler is kept as a plain pointer, so it must stay
  // alive until it is removed or replaced.
  if (IsCreated() && m_impl) m_impl->ApplyHostFlags(handler ? handler->GetHostInfo() : 0);
}

void BrowserControl::RemoveUIHandler(BrowserUIHandler* handler) {
  // Compared first, so a handler that was already replaced cannot take out its successor.
  if (m_uiHandler == handler) m_uiHandler = nullptr;
}

void BrowserControl::CallFunction(const BrowserDocument& document, const std::string& name,
                                  const std::vector<std::string>& args, ScriptCallDone done) {
  if (document.browser != this || !IsCreated() || !m_impl) {
    // The caller still gets its answer, but it comes before CallFunction returns, so done must be
    // ready to run at once.
    if (done) done({ScriptCallStatus::NoDocument, {}});
    return;
  }
  m_impl->CallFunction(document, name, args, std::move(done));
}

bool BrowserControl::FireBeforeNavigate2(const std::string& url) {
  bool cancel = false;
  // The cast gives null both when there is no parent and when the parent does not implement
  // BrowserEvents; cancel then stays false and the navigation goes on.
  if (auto* owner = dynamic_cast<BrowserEvents*>(GetParent())) owner->OnBeforeNavigate2(GetControlId(), url, cancel);
  return cancel;
}

bool BrowserControl::FirePageMouse(const PageMouseEvent& event) {
  auto* owner = dynamic_cast<BrowserEvents*>(GetParent());
  // With no owner to ask, the answer is false: the event was not taken.
  return owner && owner->PreTranslatePageMouse(GetControlId(), event);
}

void BrowserControl::FireNavigateComplete2(const BrowserDocument& document) {
  // Only a top-level document replaces the stored one; a frame's leaves it alone. It is stored
  // before the listeners run, so one that calls GetDocument already gets the new page.
  if (document.top) m_topDocument = document;
  // A listener may remove itself or others; walk a copy of the cookies.
  std::vector<unsigned> cookies;
  for (const auto& [cookie, listener] : m_listeners) cookies.push_back(cookie);
  for (unsigned cookie : cookies) {
    // Looked up again for each cookie: a listener removed by an earlier one is skipped, and one
    // added during the walk waits for the next event.
    auto it = m_listeners.find(cookie);
    if (it != m_listeners.end()) {
      // The copy keeps the function alive while it runs, even if it removes its own entry from the
      // map.
      auto listener = it->second;
      listener(document);
    }
  }
}

void BrowserControl::FireDocumentComplete(const BrowserDocument& document) {
  if (document.top) m_topDocument = document;
  if (auto* owner = dynamic_cast<BrowserEvents*>(GetParent())) owner->OnDocumentComplete(GetControlId(), document);
}

bool BrowserControl::FirePageFullScreen(bool on) {
  auto* owner = dynamic_cast<BrowserEvents*>(GetParent());
  return owner && owner->OnPageFullScreen(GetControlId(), on);
}

void BrowserControl::FirePageProcessGone() {
  if (auto* owner = dynamic_cast<BrowserEvents*>(GetParent())) owner->OnPageProcessGone(GetControlId());
}

// Without a UI handler the answer is false, and the handler is not consulted for its flags here.
bool BrowserControl::AskContextMenu() { return m_uiHandler && m_uiHandler->ShowContextMenu(); }

void BrowserControl::DeliverExternalCall(const BrowserDocument& from, const std::string& method,
                                         const std::vector<ScriptValue>& args) {
  if (m_uiHandler) m_uiHandler->OnExternalCall(from, method, args);
}

}  // namespace os
