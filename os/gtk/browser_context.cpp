// GTK layer: web contexts, their shared data manager and the extension's directory.
#include "browser_context.h"

#include <unistd.h>

#include <cstdio>

#include "layer_state.h"
#include "os/application.h"
#include "page_downloads.h"

namespace os::gtk {
namespace {

// The bridge context keeps the address part on itself, so that a context still held by a
// view after the layer's end starts its web processes as before.
constexpr const char* kAddressPartKey = "lc-bridge-address-part";

// Both contexts load the extension, which reports every frame's completed document;
// only the bridge context's gives pages window.external (user data: bridge on, part).
void OnInitializeWebExtensions(WebKitWebContext* context, gpointer bridge) {
  webkit_web_context_set_web_extensions_directory(context, WebExtensionDirectory().c_str());
  const bool withBridge = bridge != nullptr;
  const auto* part = static_cast<const char*>(g_object_get_data(G_OBJECT(context), kAddressPartKey));
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(bs)", withBridge, withBridge && part ? part : ""));
}

// Downloads that do not pass through a response decision (a link with a download
// attribute) are cancelled as they start: the views save no files. The view's browser
// tells its policy (browser.cpp).
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

bool IsFile(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The program's name: the folder of its browser data under the XDG data and cache
// directories.
std::string ProgramName() {
  const std::string exe = GetExecutablePath();
  const auto slash = exe.rfind('/');
  const std::string name = slash == std::string::npos ? exe : exe.substr(slash + 1);
  return name.empty() ? "gameclient" : name;
}

std::string UserFolder(const char* base) {
  gchar* path = g_build_filename(base, ProgramName().c_str(), nullptr);
  std::string folder = path;
  g_free(path);
  return folder;
}

// One manager for both contexts (the launcher's login reaches the game), kept between
// runs: local storage and cookies under $XDG_DATA_HOME/<program>, the disk cache under
// $XDG_CACHE_HOME/<program>. Cookies live in SQLite, which serialises the writes of two
// instances running at once.
WebKitWebsiteDataManager* SharedDataManager() {
  WebKitWebsiteDataManager*& manager = Layer().webViews.dataManager;
  if (!manager) {
    const std::string data = UserFolder(g_get_user_data_dir());
    const std::string cache = UserFolder(g_get_user_cache_dir());
    auto* m = WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory",
                                                       data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    const std::string cookies = data + "/cookies.sqlite";
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(m), cookies.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    // A certificate that does not verify fails the load (the engine's default, made
    // explicit): the view then shows the client's own error page.
    webkit_website_data_manager_set_tls_errors_policy(m, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    manager = m;
  }
  return manager;
}

WebKitWebContext* NewContext() {
  auto* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", SharedDataManager(), nullptr));
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  // A game page stays open for hours and is seldom left: a moderate memory cache and
  // no large back-forward cache; the disk cache stays (and is what clearing empties).
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  return context;
}

}  // namespace

WebKitWebContext* PlainWebContext() {
  WebKitWebContext*& plain = Layer().webViews.plainContext;
  if (!plain) {
    plain = NewContext();
    g_signal_connect(plain, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions), nullptr);
  }
  return plain;
}

WebKitWebContext* BridgeWebContext(const std::string& addressPart) {
  WebKitWebContext*& bridge = Layer().webViews.bridgeContext;
  if (!bridge) {
    bridge = NewContext();
    g_signal_connect(bridge, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions), GINT_TO_POINTER(TRUE));
  }
  g_object_set_data_full(G_OBJECT(bridge), kAddressPartKey, g_strdup(addressPart.c_str()), g_free);
  return bridge;
}

}  // namespace os::gtk

namespace os {

void ClearBrowserCaches() {
  const auto caches =
      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);
  bool done = false;
  auto finished = +[](GObject* manager, GAsyncResult* result, gpointer flag) {
    webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
    *static_cast<bool*>(flag) = true;
  };
  webkit_website_data_manager_clear(gtk::SharedDataManager(), caches, 0, nullptr, finished, &done);
  // The network process clears on its own; waiting for it keeps a page loaded right
  // after the command (a reload) from being served by the old cache.
  while (!done) g_main_context_iteration(nullptr, TRUE);
}

}  // namespace os

namespace os::gtk {

std::string WebExtensionDirectory() {
  const std::string exe = GetExecutablePath();
  const auto slash = exe.rfind('/');
  if (slash != std::string::npos) {
    // An installed tree keeps it in the program's folder under lib/, beside bin/; the
    // path is taken from the running executable so that a moved tree still finds it.
    const std::string bin = exe.substr(0, slash);
    for (const std::string& dir : {bin + "/webext", bin + "/../" LC_WEBEXT_INSTALL_DIR}) {
      if (IsFile(dir + "/" LC_WEBEXT_FILE)) return dir;
    }
  }
  return LC_WEBEXT_BUILD_DIR;
}

}  // namespace os::gtk
