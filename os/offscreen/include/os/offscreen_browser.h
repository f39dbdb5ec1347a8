// Test services of the offscreen browser control (link lc_os_offscreen): every call the
// client makes on a browser is recorded, documents are scripted (functions by name that
// a test supplies), and a test fires the page's events and script calls itself.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "os/browser.h"

namespace os::offscreen {

struct BrowserScriptCall {
  BrowserDocument document;
  std::string name;
  std::vector<std::string> args;
};

struct BrowserRecord {
  std::vector<std::string> navigations;
  int refreshes = 0;
  int pageFullScreenEnds = 0;         // LeavePageFullScreen calls
  std::vector<Size> pageSizes;        // every layout size applied to the page, in order
  std::vector<bool> pageShown;        // and whether the page was shown with it
  std::vector<bool> silentCalls;
  std::vector<unsigned> hostFlags;    // the flags applied at each handler install
  std::vector<BrowserScriptCall> scriptCalls;  // calls that reached a live document
  int pagesLetLeave = 0;              // LetPageLeave calls that handed a page over
};

// Never null for a created offscreen browser.
const BrowserRecord& RecordOf(const BrowserControl& browser);
void ClearRecord(const BrowserControl& browser);

// A page function: gets the string arguments; its result says whether it ran or threw.
using PageFunction = std::function<ScriptCallResult(const std::vector<std::string>& args)>;

// Makes a document live in the browser (replacing what its frame showed before) with
// these functions. No event is fired.
void LoadDocument(const BrowserDocument& document, std::map<std::string, PageFunction> functions);
// The frame's document goes away (navigated elsewhere or removed).
void UnloadFrame(BrowserControl& browser, std::uint64_t frameId);

// A document for a browser, for brevity in tests.
BrowserDocument MakeDocument(BrowserControl& browser, std::uint64_t frameId, bool top, std::string url);

// Loads the document and fires NavigateComplete2 and then DocumentComplete for it.
void CompleteDocument(const BrowserDocument& document, std::map<std::string, PageFunction> functions = {});

// The colour the page area shows in pictures (nothing is drawn there until one is set):
// what a page draws, as far as the window's look and its colour key go.
void SetPageColour(BrowserControl& browser, Colour colour);

// A mouse button in the page: true when the page sees it (the owner did not take it).
bool PageMouse(BrowserControl& browser, const PageMouseEvent& event);

// A right click in the page: true when a context menu would be shown.
bool RightClickPage(BrowserControl& browser);

// The page navigates (top-level or a frame): true when the owner cancelled it.
bool FireBeforeNavigate2(BrowserControl& browser, const std::string& url);
// The page's web process ended: the browser's policy reloads the page (a Refresh) or
// the owner is told, as in the real layer.
void EndPageProcess(BrowserControl& browser);
// The page asks for its own full screen, or leaves it: true when the owner took it.
bool FirePageFullScreen(BrowserControl& browser, bool on);
// Page script in `from` called window.external.<method>(args...).
void DeliverExternalCall(const BrowserDocument& from, const std::string& method, const std::vector<ScriptValue>& args);

// How many times the browsers' caches were cleared (ClearBrowserCaches).
int CacheClears();

// The options of every PrepareBrowser call since the process started, in order.
const std::vector<BrowserOptions>& PreparedBrowsers();
void ClearPreparedBrowsers();

}  // namespace os::offscreen
