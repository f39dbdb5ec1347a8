"""HTML pages of the loopback web platform, as an operator would serve them.

Every page records the page functions the client calls (clientCallJs, isReady) and its
own calls of window.external: into <pre id="log">, into window.__calls, and by a POST
to /report on its own origin, so that a test can read them back from /reports.
Query options for tests: call=Method|arg|... (repeatable; an argument "n:5" is the
number 5) runs window.external calls after load, delay=MS waits first; callon=key runs
them whenever the page gets the key K instead. fullscreenon=click asks for the page's own
full screen on a left click, as a game's full-screen button does, and every change of
it is reported as "fullscreen" with the page's size and whether it is in full screen (a
refusal as "fullscreen-refused" with the error's name), every new size as "resize".
"""

import html
import json

GM_NAME = "客服小美"
SERVERS = ("1", "12", "13")

RECORDER = r"""
window.__calls = [];
// Each report travels on its own request and may overtake the one before: seq keeps
// the page's order.
function lcRecord(name, args) {
  var entry = {page: LC_PAGE, name: name, url: location.href, seq: window.__calls.length,
               args: Array.prototype.slice.call(args).map(String)};
  window.__calls.push(entry);
  var log = document.getElementById('log');
  if (log) log.textContent += name + '(' + entry.args.join(',') + ')\n';
  try {
    fetch('/report', {method: 'POST', headers: {'Content-Type': 'application/json'},
                      body: JSON.stringify(entry)}).catch(function () {});
  } catch (e) {}
}
function clientCallJs() {
  lcRecord('clientCallJs', arguments);
  var shown = document.getElementById('rightclick');
  if (shown) shown.textContent = '右键 ' + Array.prototype.join.call(arguments, ',');
}
// The right button as the page itself would see it: the client keeps it from the page.
document.addEventListener('mousedown', function (e) {
  if (e.button === 2) lcRecord('page-rightdown', [e.clientX, e.clientY]);
}, true);
document.addEventListener('contextmenu', function (e) { lcRecord('page-contextmenu', []); }, true);
function isReady() { lcRecord('isReady', arguments); }
function lcCallClient(method) {
  var args = Array.prototype.slice.call(arguments, 1);
  var ext = window.external;
  if (typeof ext === 'undefined' || ext === null || typeof ext[method] !== 'function') {
    lcRecord('absent:' + method, args);
    return false;
  }
  lcRecord('call:' + method, args);
  ext[method].apply(ext, args);
  return true;
}
// The bridge benchmark's round trip: window.external.getNewMsg() at once, nothing recorded.
function lcBridgePing() { window.external.getNewMsg(); }
function lcQueryCalls() {
  var query = new URLSearchParams(location.search);
  var calls = query.getAll('call').map(function (spec) {
    return spec.split('|').map(function (part, i) {
      return i > 0 && part.indexOf('n:') === 0 ? Number(part.slice(2)) : part;
    });
  });
  var run = function () { calls.forEach(function (c) { lcCallClient.apply(null, c); }); };
  if (query.get('callon') === 'key') {
    document.addEventListener('keydown', function (e) { if (e.key === 'k') run(); });
    return;
  }
  setTimeout(run, Number(query.get('delay') || 0));
}
if (new URLSearchParams(location.search).get('fullscreenon') === 'click') {
  document.addEventListener('click', function () {
    document.documentElement.requestFullscreen().catch(function (e) { lcRecord('fullscreen-refused', [e.name]); });
  });
  document.addEventListener('fullscreenchange', function () {
    lcRecord('fullscreen', [innerWidth, innerHeight, document.fullscreenElement !== null]);
  });
  window.addEventListener('resize', function () { lcRecord('resize', [innerWidth, innerHeight]); });
}
// Leaving: pagehide and unload each send a report as a beacon, as a game's logout would
// (unload's to a slow address, whose answer the client must wait for); with askleave in
// the query the page also asks before it unloads.
[['pagehide', '/report'], ['unload', '/report/late']].forEach(function (leaving) {
  window.addEventListener(leaving[0], function () {
    navigator.sendBeacon(leaving[1], JSON.stringify({page: LC_PAGE, name: leaving[0], url: location.href, args: []}));
  });
});
if (new URLSearchParams(location.search).has('askleave')) {
  window.addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = '确定离开？'; });
}
window.addEventListener('load', function () {
  lcRecord('load', []);
  if (typeof lcOnLoad === 'function') lcOnLoad();
  lcQueryCalls();
});
"""

STYLE = ("body{font-family:'WenQuanYi Zen Hei',sans-serif;margin:0;padding:12px;"
         "background:#1d2733;color:#f0e6c8}a{color:#ffd27f}button{margin:4px}"
         "pre{background:#0e141b;padding:6px;min-height:3em}")


def js_value(value):
    return json.dumps(value, ensure_ascii=False).replace("</", "<\\/")


def page(page_tag, title, body, extra_script=""):
    return (
        "<!doctype html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        f"<title>{html.escape(title)}</title><style>{STYLE}</style></head>\n"
        f"<body>\n{body}\n<pre id=\"log\"></pre>\n"
        f"<script>var LC_PAGE = {js_value(page_tag)};{RECORDER}{extra_script}</script>\n"
        "</body></html>\n"
    ).encode("utf-8")


def recorder_script():
    """The recorder for pages the platform does not write (the benchmark's engine pages):
    they set LC_PAGE first."""
    return RECORDER.encode("utf-8")


def button(ident, label, method, *args):
    call = ", ".join(js_value(a) for a in (method,) + args)
    return (f"<button id=\"{ident}\" onclick='lcCallClient({html.escape(call, quote=True)})'>"
            f"{html.escape(label)}</button>")


def game_address(base, settings, number):
    return (f"{base}{settings.gameheader}{settings.serverindexheader}{number}"
            f"&skey={number}&uid=7")


def login_page(base, settings, server_name, account):
    welcome = f"<p id=\"welcome\">欢迎，{html.escape(account)}</p>\n" if account else ""
    links = "\n".join(
        f"<li><a id=\"server-{n}\" href=\"{html.escape(game_address(base, settings, n))}\">"
        f"{html.escape(server_name(n))}</a></li>" for n in SERVERS)
    body = (
        "<h1>演示游戏平台 · 登录</h1>\n"
        "<form id=\"login\" action=\"/login\" method=\"get\">\n"
        f"<label>账号 <input type=\"text\" id=\"account\" name=\"account\" "
        f"value=\"{html.escape(account)}\"></label>\n"
        "<button type=\"submit\" id=\"submit\">登录</button>\n</form>\n"
        f"{welcome}<h2>选择服务器</h2>\n<ul id=\"servers\">\n{links}\n</ul>")
    # go=N picks server N by itself once loaded, as a player's click would; the rest of
    # the query (a benchmark's run token) goes along to the game address.
    script = (f"var LC_GAME = {js_value(game_address(base, settings, '@'))};\n"
              "function lcOnLoad() {\n"
              "  var query = new URLSearchParams(location.search), go = query.get('go');\n"
              "  if (!go || !/^[0-9]+$/.test(go)) return;\n"
              "  query.delete('go');\n"
              "  var rest = query.toString();\n"
              "  location.href = LC_GAME.split('@').join(go) + (rest ? '&' + rest : '');\n"
              "}\n")
    return page("login", "登录 - 演示游戏平台", body, script)


# A script of the game page that browsers may keep for an hour (see handler.py).
CACHED_SCRIPT = "/static/cached.js"


def game_page(page_tag, base, server_title, uid):
    body = (
        f"<h1 id=\"server\">{html.escape(server_title)}</h1>\n"
        f"<p id=\"player\">玩家编号 {html.escape(uid)}</p>\n<p id=\"rightclick\">右键：无</p>\n"
        "<div id=\"controls\">\n"
        + "\n".join((
            button("btn-close", "关闭游戏", "JsCallClient", "1"),
            button("btn-restart", "重新启动", "JsCallClient", "2"),
            button("btn-link", "设置充值链接", "JsCallClient", "4",
                   f"{base}/pay?server=12;uid=7"),
            button("btn-title", "修改标题", "JsCallClient", "6", "青龙区"),
            button("btn-gsname", "联系客服", "getGsName", GM_NAME),
            button("btn-newmsg", "新消息", "getNewMsg"),
            button("btn-360", "重新布局", "Is360Game"),
        ))
        + "\n</div>")
    body += f"\n<script src=\"{CACHED_SCRIPT}\"></script>"
    # Where the close and restart buttons sit, for tests that click them.
    script = ("function lcOnLoad() {\n"
              "  ['btn-close', 'btn-restart'].forEach(function (id) {\n"
              "    var r = document.getElementById(id).getBoundingClientRect();\n"
              "    lcRecord('button-centre', [id, Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]);\n"
              "  });\n}\n")
    return page(page_tag, f"{server_title} - 游戏", body, script)


# Circles the animated canvas page draws on each frame.
CANVAS_CIRCLES = 200


def canvas_page():
    """A game-like page: a 960 x 600 canvas animating CANVAS_CIRCLES circles on every
    animation frame; once a second it reports how many frames it has drawn so far and
    its clock (ms), so that a harness can work out the frame rate."""
    body = "<canvas id=\"stage\" width=\"960\" height=\"600\"></canvas>"
    script = (
        f"var LC_CIRCLES = {CANVAS_CIRCLES};\n"
        "function lcOnLoad() {\n"
        "  var stage = document.getElementById('stage'), g = stage.getContext('2d');\n"
        "  var balls = [], frames = 0, seed = 7;\n"
        "  function random() { seed = (seed * 16807) % 2147483647; return seed / 2147483647; }\n"
        "  for (var i = 0; i < LC_CIRCLES; ++i)\n"
        "    balls.push({x: random() * 960, y: random() * 600, dx: random() * 4 - 2, dy: random() * 4 - 2,\n"
        "                r: 5 + random() * 20, hue: Math.floor(random() * 360)});\n"
        "  function draw() {\n"
        "    g.fillStyle = '#10161d'; g.fillRect(0, 0, 960, 600);\n"
        "    balls.forEach(function (b) {\n"
        "      b.x += b.dx; b.y += b.dy;\n"
        "      if (b.x < 0 || b.x > 960) b.dx = -b.dx;\n"
        "      if (b.y < 0 || b.y > 600) b.dy = -b.dy;\n"
        "      g.beginPath(); g.arc(b.x, b.y, b.r, 0, 2 * Math.PI);\n"
        "      g.fillStyle = 'hsl(' + b.hue + ',70%,55%)'; g.fill();\n"
        "    });\n"
        "    ++frames;\n"
        "    requestAnimationFrame(draw);\n"
        "  }\n"
        "  requestAnimationFrame(draw);\n"
        "  setInterval(function () { lcRecord('frames', [frames, performance.now()]); }, 1000);\n"
        "}\n")
    return page("canvas", "画布动画 - 游戏", body, script)


def framed_page(frame_base, frame_path, ad_base, query):
    suffix = f"?{query}" if query else ""
    body = (
        "<h1>跨域框架版</h1>\n"
        f"<iframe id=\"game\" src=\"{html.escape(frame_base + frame_path + suffix)}\" "
        "width=\"960\" height=\"480\"></iframe>\n"
        f"<iframe id=\"ad\" src=\"{html.escape(ad_base)}/ad\" width=\"300\" height=\"120\">"
        "</iframe>")
    # Where the game frame sits in the page, for tests that click into it.
    script = ("function lcOnLoad() { var r = document.getElementById('game').getBoundingClientRect();\n"
              "  lcRecord('frame-rect', [Math.round(r.left), Math.round(r.top)]); }\n")
    return page("framed-top", "跨域框架版 - 游戏", body, script)


def ad_page():
    return page("ad", "广告", "<p id=\"ad\">新服火爆开启，首充送神兽！</p>")


def chat_page(gm_name):
    body = (
        "<h1>GM 在线客服</h1>\n"
        f"<p id=\"gm\">当前客服：{html.escape(gm_name)}</p>\n<div id=\"messages\"></div>\n"
        "<button id=\"btn-arrive\" onclick=\"lcArrive('您好，请问有什么可以帮您？')\">"
        "模拟新消息</button>")
    script = (
        f"var LC_GM = {js_value(gm_name)};\n"
        "function lcArrive(text) {\n"
        "  var p = document.createElement('p'); p.textContent = LC_GM + '：' + text;\n"
        "  document.getElementById('messages').appendChild(p);\n"
        "  lcCallClient('getNewMsg');\n}\n"
        "lcRecord('size', ['first', innerWidth, innerHeight]);\n"
        "function lcOnLoad() {\n"
        "  lcRecord('size', ['load', innerWidth, innerHeight]);\n"
        "  lcCallClient('getGsName', LC_GM);\n"
        "  var wait = new URLSearchParams(location.search).get('newmsg');\n"
        "  if (wait !== null) setTimeout(function () { lcArrive('新消息'); }, Number(wait));\n"
        "}\n")
    return page("chat", "GM 在线客服", body, script)


def pay_page():
    return page("pay", "充值中心", "<h1>充值中心</h1><p>演示平台不收取任何费用。</p>")


def index_page(addresses):
    items = "\n".join(f"<li>{html.escape(label)}: <a href=\"{html.escape(url)}\">"
                      f"{html.escape(url)}</a></li>" for label, url in addresses)
    return page("index", "演示游戏平台", f"<h1>演示游戏平台</h1>\n<ul>\n{items}\n</ul>")
