// GTK layer: the refusal of cameras and microphones (media_refusal.h), a script in every
// frame that runs before the page's own. A request naming neither audio nor video is a
// TypeError, as in every browser.
#include "media_refusal.h"

namespace os::gtk {
namespace {

constexpr const char* kRefusal = R"JS(
(function () {
  if (typeof MediaDevices !== 'function') return;
  Object.defineProperty(MediaDevices.prototype, 'getUserMedia', {
    configurable: true, enumerable: true, writable: true,
    value: function getUserMedia(constraints) {
      if (!constraints || (!constraints.audio && !constraints.video))
        return Promise.reject(new TypeError('getUserMedia asks for neither audio nor video'));
      return Promise.reject(new DOMException('The request is not allowed', 'NotAllowedError'));
    }
  });
})();
)JS";

}  // namespace

void AddMediaRefusal(WebKitUserContentManager* content) {
  WebKitUserScript* script = webkit_user_script_new(kRefusal, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace os::gtk
