// The embedded web browser control: a child window that shows web pages (WebKitGTK in
// the real layer, scripted documents in the offscreen one). The page area sits inside
// the host at its top-left; the host is black wherever the page does not cover it.
// Events go to the owning window (BrowserEvents) by control id; the navigate-complete
// listeners and the UI handler are for the host's own controller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/leaving_page.h"
#include "os/page_policy.h"
#include "os/window.h"

namespace os {

class BrowserControl;

// One document of a browser, top-level or in a frame, as it was when it completed.
// Names the frame and the address, so that a call into it reaches that document only.
struct BrowserDocument {
  BrowserControl* browser = nullptr;  // none: no document
  std::uint64_t frameId = 0;
  bool top = false;
  std::string url;

  bool IsValid() const { return browser != nullptr; }
  friend bool operator==(const BrowserDocument&, const BrowserDocument&) = default;
};

// A script value as page script passed it.
struct ScriptValue {
  enum class Type { Undefined, Null, Boolean, Number, String, Object };
  Type type = Type::Undefined;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8

  static ScriptValue String(std::string s) { return {Type::String, false, 0, std::move(s)}; }
  static ScriptValue Number(double d) { return {Type::Number, false, d, {}}; }
  static ScriptValue Boolean(bool b) { return {Type::Boolean, b, 0, {}}; }
  friend bool operator==(const ScriptValue&, const ScriptValue&) = default;
};

// The outcome of calling a page function by name.
enum class ScriptCallStatus { Ok, NoDocument, NoFunction, Threw, Failed };
struct ScriptCallResult {
  ScriptCallStatus status = ScriptCallStatus::Failed;
  std::string error;  // the exception or failure text
};

// Host flags asked of the UI handler (DOCHOSTUIFLAG values).
namespace hostui {
constexpr unsigned Dialog = 0x1;         // no text selection outside form fields
constexpr unsigned No3DBorder = 0x4;
constexpr unsigned ScrollNo = 0x8;       // no scroll bars, no scrolling by keys
constexpr unsigned Theme = 0x40000;
constexpr unsigned WindowlessSelect = 0x08000000;
}  // namespace hostui

// What the host asks of the handler installed on its documents.
class BrowserUIHandler {
 public:
  virtual ~BrowserUIHandler() = default;
  // True when the handler took the context menu request (no menu is shown).
  virtual bool ShowContextMenu() = 0;
  virtual unsigned GetHostInfo() = 0;
  // Page script called window.external.<method>(args...).
  virtual void OnExternalCall(const BrowserDocument& from, const std::string& method,
                              const std::vector<ScriptValue>& args) = 0;
};

// A mouse button pressed or released in the page, before the page sees it.
struct PageMouseEvent {
  int button = 1;  // 1 left, 2 middle, 3 right
  bool down = true;
  bool doubleClick = false;
  Point screen;
  unsigned flags = 0;  // mk:: key state
};

// The events an owning window receives from its browser controls, by control id.
class BrowserEvents {
 public:
  virtual ~BrowserEvents() = default;
  // A mouse button in the page; true takes it, and the page never sees it.
  virtual bool PreTranslatePageMouse(int controlId, const PageMouseEvent& event) {
    (void)controlId, (void)event;
    return false;
  }
  // Before any navigation, top-level or frame; setting cancel stops it.
  virtual void OnBeforeNavigate2(int controlId, const std::string& url, bool& cancel) {
    (void)controlId, (void)url, (void)cancel;
  }
  // A document (top-level or frame) has completed loading; in every browser, frames
  // first and the document that holds them after them.
  virtual void OnDocumentComplete(int controlId, const BrowserDocument& document) {
    (void)controlId, (void)document;
  }
  // The page's web process ended (crashed, or out of memory) and the browser's policy
  // did not load the page again: the owner shows the failure its way. The browser shows
  // nothing until navigated or reloaded.
  virtual void OnPageProcessGone(int controlId) { (void)controlId; }
  // The page asked for its own full screen (element.requestFullscreen) or left it
  // (Escape, exitFullscreen). True: the owner takes the window to full screen and back
  // with it, the page filling the browser; false: the page's request is refused.
  virtual bool OnPageFullScreen(int controlId, bool on) {
    (void)controlId, (void)on;
    return false;
  }
};

struct BrowserOptions {
  // Pages get window.external (in the top document, frames of its origin and frames
  // whose address contains bridgeAddressPart) and the client can call their functions.
  bool scriptBridge = false;
  std::string bridgeAddressPart;
  // Pages may start sound and video by script before any click (a game's music).
  bool autoplay = false;
  // navigator.mediaDevices is there, but every request for a camera or microphone is
  // refused at once with NotAllowedError, whether or not the machine has one.
  bool refuseMediaDevices = false;
  // A page that asked for WebGL, got none and drew nothing else is covered by a notice
  // of these lines, one paragraph each (none: no notice).
  std::vector<std::string> webglNotice{};
  // Answers what the pages ask beyond showing themselves; not owned, it outlives the
  // browser. None: pages get nothing they ask for and failures show the engine's page.
  // Not part of what a prepared browser is matched on (PrepareBrowser).
  PagePolicy* policy = nullptr;
};

namespace detail {
class BrowserImpl;
class BrowserEntry;
}

class BrowserControl : public Window {
 public:
  BrowserControl();
  ~BrowserControl() override;

  bool CreateBrowser(Window& parent, const Rect& rect, int controlId, bool visible, const BrowserOptions& options);
  const BrowserOptions& Options() const { return m_options; }

  void Navigate(const std::string& url);
  // Loads the current top-level address again.
  void Refresh();
  // Ends the page's own full screen, if it is in it (the owner left full screen).
  void LeavePageFullScreen();
  // The top-level document as last completed (invalid before the first).
  BrowserDocument GetDocument() const;
  // For a browser that is closing: hands its page over to leave (its pagehide and
  // unload handlers run while the returned object lives) and shows no page after. None
  // when it shows no page of its own (nothing loaded, or an about: page).
  std::unique_ptr<LeavingPage> LetPageLeave();

  // The page area's size inside the host. It follows the host's size while it is not
  // empty; set to zero it stays zero until set again. A zero page area hides the page:
  // nothing of it is drawn and it takes no input, but it stays laid out at the host's
  // size, so its scripts see a real window size from the first and, revealed at the
  // host's size, no resize.
  void SetPageWidth(int width);
  void SetPageHeight(int height);
  Size GetPageSize() const { return m_pageSize; }
  bool IsPageShown() const { return m_pageSize.cx > 0 && m_pageSize.cy > 0; }
  // The size the page is laid out at (its window's innerWidth and innerHeight).
  Size GetPageLayoutSize() const { return IsPageShown() ? m_pageSize : m_hiddenLayoutSize; }

  void SetSilent(bool silent);
  bool IsSilent() const { return m_silent; }

  // Navigate-complete listeners (the host's controller); returns a cookie, never 0.
  unsigned AddNavigateListener(std::function<void(const BrowserDocument&)> listener);
  void RemoveNavigateListener(unsigned cookie);

  // The handler for the pages of this browser, installed on a document.
  void SetUIHandler(const BrowserDocument& document, BrowserUIHandler* handler);
  BrowserUIHandler* GetUIHandler() const { return m_uiHandler; }
  // Drops the handler if it is this one (its owner is going away).
  void RemoveUIHandler(BrowserUIHandler* handler);

  // Calls the named function of exactly that document with string arguments. Calls
  // reach the page in the order they are made; done gets the page's answer later, from
  // the main loop (never during the call; WebKit takes about a millisecond), and is not
  // called if the browser goes away first.
  using ScriptCallDone = std::function<void(const ScriptCallResult&)>;
  void CallFunction(const BrowserDocument& document, const std::string& name, const std::vector<std::string>& args,
                    ScriptCallDone done);

  void OnSize(Size size) override;

 private:
  // The page's events, entered by the layer's implementations only (detail::BrowserEntry).
  friend class detail::BrowserEntry;
  bool FireBeforeNavigate2(const std::string& url);  // true: cancelled
  bool FirePageMouse(const PageMouseEvent& event);    // true: taken by the owner
  bool FirePageFullScreen(bool on);                   // true: the owner takes it
  void FireNavigateComplete2(const BrowserDocument& document);
  void FireDocumentComplete(const BrowserDocument& document);
  void FirePageProcessGone();
  bool AskContextMenu();  // true: suppressed
  void DeliverExternalCall(const BrowserDocument& from, const std::string& method,
                           const std::vector<ScriptValue>& args);

  void ApplyPageSize();

  std::unique_ptr<detail::BrowserImpl> m_impl;
  BrowserOptions m_options;
  BrowserDocument m_topDocument;
  Size m_pageSize;
  Size m_hiddenLayoutSize;  // the size a hidden page is laid out at: the host's
  bool m_silent = false;
  BrowserUIHandler* m_uiHandler = nullptr;
  std::map<unsigned, std::function<void(const BrowserDocument&)>> m_listeners;
  unsigned m_nextCookie = 1;
};

// Empties the disk and memory caches of every browser of the client; cookies, local
// storage and the login stay.
void ClearBrowserCaches();

// Starts the web engine's set-up and the web process of the first browser to come with
// these options now, so that they run while the program reads its package and builds
// its windows. The next browser created with the same options takes the prepared view
// over; a page sees nothing of it. Preparing again replaces what was prepared. It runs
// the events already waiting, so it is called before any window exists.
void PrepareBrowser(const BrowserOptions& options);

}  // namespace os
