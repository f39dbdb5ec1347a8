// Offscreen layer: the browser control as a record of every call made on it, with
// scripted documents whose functions a test supplies. Events are fired by the test; page
// functions answer through the event pump, as WebKit's do.
#include <algorithm>
#include <memory>
#include <optional>

#include "../common/browser_entry.h"
#include "../common/browser_impl.h"
#include "desktop.h"
#include "os/gui_thread.h"
#include "os/offscreen_browser.h"

namespace os::offscreen {
namespace {

// The answer to a page asked to leave when there is nothing to wait for: it reports itself
// unloaded with no requests pending from the start. Watch drops its callback, because no later
// change can happen.
class LeftPage : public LeavingPage {
 public:
  bool HasUnloaded() const override { return true; }
  int RequestsOnTheirWay() const override { return 0; }
  void Watch(std::function<void(LeavingChange)>) override {}
};

// What a test loaded into one frame. The functions stand in for the page's scripts and are looked
// up by name.
struct LiveDocument {
  std::string url;
  std::map<std::string, PageFunction> functions;
};

// Commands from the control are appended to m_record or counted there, and nothing is loaded.
// Script calls are the exception: they run the functions a test put in m_live.
class OffscreenBrowser : public detail::BrowserImpl {
 public:
  std::unique_ptr<detail::WindowBackend> CreateHost(detail::WindowBackend& parent, const Rect& rect,
                                                    bool visible) override {
    // The host itself is an ordinary child record; its page is this object.
    auto backend = detail::CreateWindowBackend(m_control);
    // On failure nothing has been registered yet, so there is no painter to take back.
    if (!backend->CreateChild(parent, rect, visible)) return nullptr;
    // The page shows in pictures as its colour over the page area, once a test gave one.
    TheDesktop().contentPainters[&m_control] = [this](Canvas& canvas) {
      const Size page = m_control.GetPageSize();
      if (m_pageColour && page.cx > 0 && page.cy > 0) canvas.FillRect({0, 0, page.cx, page.cy}, *m_pageColour);
    };
    return backend;
  }
  // The painter registered in CreateHost captures this object, so it must go before the object
  // does. Erasing is harmless when no host was ever created.
  ~OffscreenBrowser() override { TheDesktop().contentPainters.erase(&m_control); }
  void Navigate(const std::string& url) override { m_record.navigations.push_back(url); }
  void Refresh() override { ++m_record.refreshes; }
  // Offscreen pages have no handlers to run: the page has left at once.
  std::unique_ptr<LeavingPage> LetPageLeave() override {
    // There is no page to let go if it has already left, if nothing was navigated to, or if the
    // latest address starts with "about:". The rfind with position 0 is a prefix test:
    // "about:blank" gives null, while an address with "about:" further in does not.
    if (m_left || m_record.navigations.empty() || m_record.navigations.back().rfind("about:", 0) == 0) return nullptr;
    m_left = true;
    ++m_record.pagesLetLeave;
    return std::make_unique<LeftPage>();
  }
  void LeavePageFullScreen() override { ++m_record.pageFullScreenEnds; }
  void SetPageArea(Size layout, bool shown) override {
    // Both lists grow together, so entry n of each belongs to the same call.
    m_record.pageSizes.push_back(layout);
    m_record.pageShown.push_back(shown);
  }
  void SetSilent(bool silent) override { m_record.silentCalls.push_back(silent); }
  void ApplyHostFlags(unsigned flags) override { m_record.hostFlags.push_back(flags); }

  void CallFunction(const BrowserDocument& document, const std::string& name, const std::vector<std::string>& args,
                    BrowserControl::ScriptCallDone done) override {
    // The page runs the call now; its answer comes back through the event pump, later,
    // as WebKit's does, and not at all once the browser is gone.
    const ScriptCallResult result = Call(document, name, args);
    if (!done) return;
    // The task holds only a weak reference. m_alive dies with this object, so an answer still
    // queued then finds the lock empty and is dropped.
    std::weak_ptr<bool> alive = m_alive;
    PostToGuiThread([alive, done = std::move(done), result] {
      if (alive.lock()) done(result);
    });
  }

  // Runs a page function at once and returns its answer. Only a call that finds both its document
  // and its function is recorded, and it is recorded before the function runs.
  ScriptCallResult Call(const BrowserDocument& document, const std::string& name,
                        const std::vector<std::string>& args) {
    auto it = m_live.find(document.frameId);
    // The address must match as well as the frame. If frame 1 was loaded as "a" and then as "b", a
    // call through the document for "a" gets NoDocument.
    if (it == m_live.end() || it->second.url != document.url) return {ScriptCallStatus::NoDocument, {}};
    auto fn = it->second.functions.find(name);
    if (fn == it->second.functions.end()) return {ScriptCallStatus::NoFunction, {}};
    m_record.scriptCalls.push_back({document, name, args});
    // Reloading replaces the map that fn points into, so the copy keeps the running function
    // alive.
    auto function = fn->second;  // the function may reload its own document
    return function(args);
  }

  explicit OffscreenBrowser(BrowserControl& control) : m_control(control) {}

  BrowserControl& m_control;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  BrowserRecord m_record;
  // Documents by frame id, at most one for each frame.
  std::map<std::uint64_t, LiveDocument> m_live;
  std::optional<Colour> m_pageColour;
  bool m_left = false;
};

// Null when the control's implementation is missing or is not the offscreen one; the callers below
// then do nothing or answer with an empty record.
OffscreenBrowser* Of(const BrowserControl& browser) {
  return dynamic_cast<OffscreenBrowser*>(detail::BrowserEntry::Impl(browser));
}

}  // namespace

// The result refers to the live record, so it shows later calls too and is valid only as long as
// the browser's implementation. Copy it to compare before and after.
const BrowserRecord& RecordOf(const BrowserControl& browser) {
  static const BrowserRecord empty;
  OffscreenBrowser* b = Of(browser);
  return b ? b->m_record : empty;
}

// Loaded documents and the page colour stay. The navigations are emptied as well, so LetPageLeave
// returns null until the next Navigate.
void ClearRecord(const BrowserControl& browser) {
  if (OffscreenBrowser* b = Of(browser)) b->m_record = {};
}

// Replaces whatever the frame held and fires no event; CompleteDocument does both.
void LoadDocument(const BrowserDocument& document, std::map<std::string, PageFunction> functions) {
  if (!document.browser) return;
  if (OffscreenBrowser* b = Of(*document.browser)) b->m_live[document.frameId] = {document.url, std::move(functions)};
}

void UnloadFrame(BrowserControl& browser, std::uint64_t frameId) {
  if (OffscreenBrowser* b = Of(browser)) b->m_live.erase(frameId);
}

// Only builds the value. Calls on it find no document until LoadDocument or CompleteDocument
// registers it.
BrowserDocument MakeDocument(BrowserControl& browser, std::uint64_t frameId, bool top, std::string url) {
  return {&browser, frameId, top, std::move(url)};
}

// The functions are loaded before the events fire, so a handler of either event can already call
// into the page.
void CompleteDocument(const BrowserDocument& document, std::map<std::string, PageFunction> functions) {
  if (!document.browser) return;
  LoadDocument(document, std::move(functions));
  detail::BrowserEntry::NavigateComplete2(*document.browser, document);
  detail::BrowserEntry::DocumentComplete(*document.browser, document);
}

// Stores the colour without asking for a repaint; it is used the next time the content painter
// runs.
void SetPageColour(BrowserControl& browser, Colour colour) {
  if (OffscreenBrowser* b = Of(browser)) b->m_pageColour = colour;
}

bool PageMouse(BrowserControl& browser, const PageMouseEvent& event) {
  return !detail::BrowserEntry::PageMouse(browser, event);
}

bool RightClickPage(BrowserControl& browser) { return !detail::BrowserEntry::AskContextMenu(browser); }

bool FireBeforeNavigate2(BrowserControl& browser, const std::string& url) {
  return detail::BrowserEntry::BeforeNavigate2(browser, url);
}

// Exactly one of two things follows: a refresh if the browser has a policy and it asks for a
// reload, otherwise the control's page-process-gone event. No policy counts as no reload.
void EndPageProcess(BrowserControl& browser) {
  PagePolicy* policy = browser.Options().policy;
  if (policy && policy->ReloadAfterProcessGone()) browser.Refresh();
  else detail::BrowserEntry::PageProcessGone(browser);
}
bool FirePageFullScreen(BrowserControl& browser, bool on) { return detail::BrowserEntry::PageFullScreen(browser, on); }

void DeliverExternalCall(const BrowserDocument& from, const std::string& method, const std::vector<ScriptValue>& args) {
  if (from.browser) detail::BrowserEntry::ExternalCall(*from.browser, from, method, args);
}

namespace {
// Counts for the whole process and is not set back anywhere, so a test should compare the values
// before and after.
int g_cacheClears = 0;
std::vector<BrowserOptions> g_prepared;
}  // namespace

int CacheClears() { return g_cacheClears; }

const std::vector<BrowserOptions>& PreparedBrowsers() { return g_prepared; }
void ClearPreparedBrowsers() { g_prepared.clear(); }

}  // namespace os::offscreen

namespace os::detail {

// The layer's factory for the control's implementation. The object keeps a reference to the
// control, which must therefore outlive it.
std::unique_ptr<BrowserImpl> CreateBrowserImpl(BrowserControl& control) {
  return std::make_unique<offscreen::OffscreenBrowser>(control);
}

}  // namespace os::detail

namespace os {
void ClearBrowserCaches() { ++offscreen::g_cacheClears; }
void PrepareBrowser(const BrowserOptions& options) { offscreen::g_prepared.push_back(options); }
}  // namespace os
