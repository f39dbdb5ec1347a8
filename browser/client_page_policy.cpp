/*
 * Settles what a page may cause outside its own view. Window and download requests need both a
 * click and a web address before they reach the desktop, permissions are refused outright, and the
 * reload budget is the one thing remembered between calls.
 */
#include "browser/client_page_policy.h"

#include <chrono>
#include <cstdio>

#include "browser/load_failure_page.h"
#include "os/open_uri.h"

namespace {
double MonotonicSeconds() {
  // A steady clock keeps the reload budget unaffected by changes to the system time.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void ClientPagePolicy::OnNewWindow(const std::string& url, bool byClick) {
  if (!byClick) {
    std::fprintf(stderr, "gameclient: a page asked for a new window without a click; nothing opened\n");
    return;
  }
  // The address is checked first, so OpenUri is never given anything but a web address. A failure
  // to open prints the same message.
  if (!os::IsWebAddress(url) || !os::OpenUri(url))
    std::fprintf(stderr, "gameclient: a new window of a page is not a web address; nothing opened\n");
}

void ClientPagePolicy::OnDownload(const std::string& url, bool byClick, const std::string& what) {
  if (!byClick) {
    std::fprintf(stderr, "browser: refused to download %s (%s) asked for by script alone\n", url.c_str(), what.c_str());
    return;
  }
  if (!os::IsWebAddress(url) || !os::OpenUri(url))
    std::fprintf(stderr, "browser: refused to download %s (%s): not a web address\n", url.c_str(), what.c_str());
}

// Cameras, microphones, notifications, geolocation and the rest.
bool ClientPagePolicy::AllowPermission(os::PagePermission) { return false; }

bool ClientPagePolicy::ReloadAfterProcessGone() {
  // A refusal here makes the function return false, which stops a page that keeps ending its web
  // process from being reloaded endlessly.
  if (m_reloads.Take(MonotonicSeconds())) {
    std::fprintf(stderr, "browser: reloading the page once\n");
    return true;
  }
  std::fprintf(stderr, "browser: the web process ended again soon after a reload; not reloading on its own\n");
  return false;
}

std::string ClientPagePolicy::OnLoadFailed(const std::string& address, os::LoadFailure failure,
                                           const std::string& detail) {
  std::fprintf(stderr, "browser: loading %s failed: %s (%s)\n", address.c_str(), detail.c_str(),
               LoadFailureText(failure));
  return LoadFailurePage(address, failure);
}
