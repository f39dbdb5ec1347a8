// What the client decides for the pages of a browser: new windows, downloads,
// permissions, a web process that ended, the page shown for a failed load. The
// windowing layer asks and does what it is answered; it decides none of it itself.
#pragma once

#include <string>

namespace os {

// Why a top-level load failed.
enum class LoadFailure {
  Refused,      // nothing answers at the address
  NotFound,     // the host name does not resolve
  TimedOut,
  Certificate,  // the server's certificate is not trusted; never accepted
  Other,
};

// What a page asks the player's leave for.
enum class PagePermission { MediaDevices, Notifications, Geolocation, PointerLock, Other };

class PagePolicy {
 public:
  virtual ~PagePolicy() = default;
  // A page asked for a new window at `url` (target=_blank, window.open) and the owner's
  // navigation test let it through; `byClick`: the player's click asked for it. No web
  // window opens in the client: the policy says what becomes of the address.
  virtual void OnNewWindow(const std::string& url, bool byClick) = 0;
  // A download: a clicked link with a download attribute, or a response the view cannot
  // show (`byClick` when the player's click led to it). The view saves nothing; `what`
  // names the download for a message.
  virtual void OnDownload(const std::string& url, bool byClick, const std::string& what) = 0;
  // True grants the request, false refuses it; either way at once, with no question.
  virtual bool AllowPermission(PagePermission permission) = 0;
  // The page's web process ended (crashed, or went past its memory limit). True: the
  // browser loads the page again; false: the owner is told (OnPageProcessGone) and the
  // browser shows nothing until navigated or reloaded.
  virtual bool ReloadAfterProcessGone() = 0;
  // A top-level load failed (`detail`: the engine's words). Returns the HTML shown under
  // the failed address (a link to it, or a reload, loads it again); empty: the engine's
  // own error page.
  virtual std::string OnLoadFailed(const std::string& address, LoadFailure failure, const std::string& detail) = 0;
};

}  // namespace os
