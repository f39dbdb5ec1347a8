// GTK layer: web contexts, their shared data manager and the extension's directory.
#include "browser_context.h"

#include <unistd.h>

#include <cstdio>

#include "os/application.h"

namespace os::gtk {
namespace {

struct Contexts {
  WebKitWebContext* bridge = nullptr;
  WebKitWebContext* plain = nullptr;
  std::string addressPart;
};

Contexts& TheContexts() {
  static Contexts contexts;
  return contexts;
}

WebKitWebsiteDataManager* SharedDataManager() {
  // The default context's manager: the engine's usual data and cache directories.
  return webkit_web_context_get_website_data_manager(PlainWebContext());
}

void OnInitializeWebExtensions(WebKitWebContext* context, gpointer) {
  webkit_web_context_set_web_extensions_directory(context, WebExtensionDirectory().c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(s)", TheContexts().addressPart.c_str()));
}

// Downloads that do not pass through a response decision (a link with a download
// attribute) are cancelled as they start: the client saves no files.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  std::fprintf(stderr, "browser: refused to download %s\n", uri ? uri : "");
  webkit_download_cancel(download);
}

bool IsFile(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

}  // namespace

WebKitWebContext* PlainWebContext() {
  Contexts& c = TheContexts();
  if (!c.plain) {
    c.plain = webkit_web_context_get_default();
    g_signal_connect(c.plain, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
    // A certificate that does not verify fails the load (the engine's default, made
    // explicit): the view then shows the client's own error page.
    webkit_website_data_manager_set_tls_errors_policy(webkit_web_context_get_website_data_manager(c.plain),
                                                      WEBKIT_TLS_ERRORS_POLICY_FAIL);
  }
  return c.plain;
}

WebKitWebContext* BridgeWebContext(const std::string& addressPart) {
  Contexts& c = TheContexts();
  c.addressPart = addressPart;
  if (!c.bridge) {
    c.bridge = WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", SharedDataManager(), nullptr));
    g_signal_connect(c.bridge, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions), nullptr);
    g_signal_connect(c.bridge, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  }
  return c.bridge;
}

}  // namespace os::gtk

namespace os {

void ClearBrowserCaches() {
  const auto caches =
      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);
  webkit_website_data_manager_clear(gtk::SharedDataManager(), caches, 0, nullptr, nullptr, nullptr);
}

}  // namespace os

namespace os::gtk {

std::string WebExtensionDirectory() {
  const std::string exe = GetExecutablePath();
  const auto slash = exe.rfind('/');
  if (slash != std::string::npos) {
    const std::string beside = exe.substr(0, slash) + "/webext";
    if (IsFile(beside + "/" LC_WEBEXT_FILE)) return beside;
  }
  return LC_WEBEXT_BUILD_DIR;
}

}  // namespace os::gtk
