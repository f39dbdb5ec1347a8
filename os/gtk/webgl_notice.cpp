// GTK layer: a user script in every frame that watches the frame's canvas contexts. A
// frame that asked for a WebGL context, got none, and by two seconds after its load has
// made no other context since (no 2D fallback, as PixiJS and Phaser take) is a 3D game
// left black: the script covers it with the notice it was given. A 2D engine that probes
// WebGL and falls back never sees it.
#include "webgl_notice.h"

#include <string>
#include <vector>

namespace os::gtk {
namespace {

// The lines as a JavaScript array of string literals.
std::string ScriptArray(const std::vector<std::string>& lines) {
  std::string array = "[";
  for (const std::string& line : lines) {
    if (array.size() > 1) array += ",";
    array += '"';
    for (const char c : line) {
      if (c == '"' || c == '\\') array += '\\';
      if (c == '\n') {
        array += "\\n";
        continue;
      }
      array += c;
    }
    array += '"';
  }
  return array + "]";
}

constexpr const char* kWatch = R"JS(
(function (lines) {
  var webgl = {'webgl': true, 'webgl2': true, 'experimental-webgl': true};
  var waiting = false, drew = false, shown = false;
  function show() {
    shown = true;
    var box = document.createElement('div');
    box.id = 'gameclient-webgl-notice';
    box.setAttribute('role', 'alert');
    box.style.cssText = 'position:fixed;left:0;top:0;right:0;bottom:0;z-index:2147483647;margin:0;' +
        'display:flex;flex-direction:column;align-items:center;justify-content:center;padding:0 10%;' +
        'background:#1b1f24;color:#f0f0f0;font:16px/1.7 sans-serif;text-align:center';
    lines.forEach(function (line) {
      var paragraph = document.createElement('p');
      paragraph.textContent = line;
      box.appendChild(paragraph);
    });
    (document.body || document.documentElement).appendChild(box);
  }
  function check() {
    waiting = false;
    if (!drew && !shown) show();
  }
  function refused() {
    if (waiting || shown) return;
    waiting = true;
    drew = false;
    var later = function () { setTimeout(check, 2000); };
    if (document.readyState === 'complete') later();
    else addEventListener('load', later, {once: true});
  }
  [window.HTMLCanvasElement, window.OffscreenCanvas].forEach(function (kind) {
    if (!kind) return;
    var getContext = kind.prototype.getContext;
    kind.prototype.getContext = function (type) {
      var context = getContext.apply(this, arguments);
      if (context) drew = true;
      else if (webgl[type]) refused();
      return context;
    };
  });
})
)JS";

}  // namespace

void AddWebglNotice(WebKitUserContentManager* content, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string source = kWatch;
  source += "(" + ScriptArray(lines) + ");";
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace os::gtk
