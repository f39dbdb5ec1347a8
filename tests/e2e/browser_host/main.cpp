// Test host for the end-to-end browser tests (not part of the client): one window with
// one browser on an address. window.external records every call on stdout; commands
// on stdin make the client call functions of the attached document and switch the
// browser's redraw and size. Every output line is one event:
//   READY | NAV <url> | MOUSE <button> down|up|dbl <x> <y> <flags> | DOC top|frame <frameId> <url> | CALL <method> <id> <typed args...>
//   INVOKE ok|fail <last error> | LASTERROR <text> | GONE <controlId> | DONE <command> | BYE
// Usage: lc_browser_host --url URL [--bridge] [--maxheader PART] [--hidden] [--no-controller] [--take-right]
//        [--launcher-url URL]
#include <cstdio>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "browser/game_dialog_callback.h"
#include "browser/web_browser_ex.h"
#include "browser/web_page.h"
#include "os/application.h"
#include "os/gui_thread.h"

namespace {

constexpr os::Rect kWindowRect{0, 0, 800, 600};
constexpr os::Rect kBrowserRect{0, 0, 800, 600};
constexpr os::Rect kLauncherRect{800, 0, 1000, 200};  // outside the window: never seen

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') (out += '\\') += c;
    else out += c;
  }
  return out;
}

std::string Describe(const Variant& v) {
  switch (v.vt) {
    case VT_BSTR: return "BSTR:\"" + Escaped(v.bstrVal) + "\"";
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_R8: {
      std::ostringstream s;
      s << "R8:" << v.dblVal;
      return s.str();
    }
    case VT_BOOL: return std::string("BOOL:") + (v.boolVal ? "true" : "false");
    case VT_NULL: return "NULL";
    case VT_DISPATCH: return "DISPATCH";
    case VT_EMPTY: return "EMPTY";
    default: return "VT:" + std::to_string(v.vt);
  }
}

void Say(const std::string& line) {
  std::cout << line << std::endl;
}

// The real name table and ids; each call is printed with its arguments in script order.
class RecordingCallback : public GameDialogCallback {
 public:
  RecordingCallback() : GameDialogCallback([] { return static_cast<IGameWindowCommands*>(nullptr); }) {}
  HRESULT GetIDsOfNames(const std::string& name, DISPID& id) override {
    const HRESULT hr = GameDialogCallback::GetIDsOfNames(name, id);
    if (hr == S_OK) m_lastName = name;
    return hr;
  }
  HRESULT Invoke(DISPID id, const DispParams& params) override {
    std::string line = "CALL " + m_lastName + " " + std::to_string(id);
    for (std::size_t i = 0; i < params.cArgs(); ++i) line += " " + Describe(params.ScriptArg(i));
    Say(line);
    return S_OK;
  }

 private:
  std::string m_lastName;
};

struct Options {
  std::string url;
  bool bridge = false;
  bool hidden = false;
  bool controller = true;
  bool takeRight = false;
  std::string maxHeader;
  std::string launcherUrl;  // a second, launcher-style browser (control 150) beside it
};

class HostWindow : public os::Window, public os::BrowserEvents {
 public:
  explicit HostWindow(const Options& options) : m_options(options) {}

  bool Start() {
    if (!CreateTopLevel(nullptr, kWindowRect)) return false;
    SetText("lc browser host");
    Show();
    if (!m_browser.Create("", 0x50001000, kBrowserRect, this, 170, {m_options.bridge, m_options.maxHeader}))
      return false;
    if (m_options.hidden) {
      m_browser.put_Width(0);
      m_browser.put_Height(0);
      m_browser.SetRedraw(false);
    }
    m_browser.Navigate("about:blank");
    if (m_options.bridge) m_browser.SetExternal(&m_callback);
    if (m_options.controller) m_browser.ConnectController();
    m_browser.put_Silent(true);
    m_browser.Navigate(m_options.url);
    if (!m_options.launcherUrl.empty()) {
      if (!m_launcher.Create("", 0x50000000, kLauncherRect, this, 150)) return false;
      m_launcher.ConnectController();
      m_launcher.Navigate(m_options.launcherUrl);
    }
    return true;
  }

  void OnPaint(os::Canvas& canvas) override {
    const os::Size size = canvas.GetSize();
    canvas.FillRect({0, 0, size.cx, size.cy}, os::Rgb(128, 128, 128));
  }

  bool PreTranslatePageMouse(int, const os::PageMouseEvent& e) override {
    Say("MOUSE " + std::to_string(e.button) + (e.doubleClick ? " dbl " : e.down ? " down " : " up ") +
        std::to_string(e.screen.x) + " " + std::to_string(e.screen.y) + " " + std::to_string(e.flags));
    return m_options.takeRight && e.button == 3;
  }

  void OnBeforeNavigate2(int, const std::string& url, bool& cancel) override {
    Say("NAV " + url);
    cancel = url.find("cancel-me") != std::string::npos;
  }

  void OnDocumentComplete(int controlId, const os::BrowserDocument& document) override {
    Say(std::string("DOC ") + (document.top ? "top " : "frame ") + std::to_string(document.frameId) + " " +
        document.url);
    if (controlId != m_browser.GetControlId()) return;
    if (document.url.find(m_options.maxHeader) == std::string::npos) return;
    m_page.AttachDocument(document);
    if (m_options.hidden) {
      m_browser.put_Width(kBrowserRect.Width());
      m_browser.put_Height(kBrowserRect.Height());
      m_browser.SetRedraw(true);
    }
  }

  void OnPageProcessGone(int controlId) override { Say("GONE " + std::to_string(controlId)); }

  void OnClose() override { m_loop.Quit(); }

  void Command(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "invoke") {
      std::string name, text;
      in >> name;
      const bool hasText = static_cast<bool>(in >> text);
      const bool ok = m_page.InvokeScript(name, hasText ? text.c_str() : nullptr);
      Say(std::string("INVOKE ") + (ok ? "ok " : "fail ") + Escaped(m_page.m_lastError));
    } else if (verb == "lasterror") {
      Say("LASTERROR " + Escaped(m_page.m_lastError));
    } else if (verb == "clientjs") {
      int code = 0, x = 0, y = 0, shift = 0;
      in >> code >> x >> y >> shift;
      m_page.CallClientJs(code, "%d,%d,%d", x, y, shift);
    } else if (verb == "redraw") {
      std::string how;
      in >> how;
      m_browser.SetRedraw(how == "on");
    } else if (verb == "size") {
      int w = 0, h = 0;
      in >> w >> h;
      m_browser.put_Width(w);
      m_browser.put_Height(h);
    } else if (verb == "navigate") {
      std::string url;
      in >> url;
      m_browser.Navigate(url);
    } else if (verb == "throw") {
      // A task that throws on the GUI thread: the layer reports it and goes on.
      os::PostToGuiThread([] { throw std::runtime_error("thrown by the test"); });
    } else if (verb == "quit") {
      m_loop.Quit();
    }
    Say("DONE " + verb);
  }

  void Run() { m_loop.Run(); }

 private:
  Options m_options;
  CWebBrowserEx m_browser;
  CWebBrowserEx m_launcher;
  RecordingCallback m_callback;
  CWebPage m_page;
  os::NestedLoop m_loop;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--bridge") options.bridge = true;
    else if (arg == "--hidden") options.hidden = true;
    else if (arg == "--no-controller") options.controller = false;  // the engine's defaults, for comparison
    else if (arg == "--take-right") options.takeRight = true;  // right buttons never reach the page
    else if (arg == "--url" && i + 1 < argc) options.url = argv[++i];
    else if (arg == "--maxheader" && i + 1 < argc) options.maxHeader = argv[++i];
    else if (arg == "--launcher-url" && i + 1 < argc) options.launcherUrl = argv[++i];
    else return false;
  }
  return !options.url.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: lc_browser_host --url URL [--bridge] [--maxheader PART] [--hidden] [--no-controller] [--take-right]\n";
    return 2;
  }
  int toolkitArgc = 1;
  char** toolkitArgv = argv;
  if (!os::InitToolkit(toolkitArgc, toolkitArgv)) {
    std::cerr << "lc_browser_host: no display\n";
    return 77;
  }
  HostWindow host(options);
  if (!host.Start()) return 1;
  // Commands arrive on a reading thread and run on the GUI thread; end of input quits.
  std::thread reader([&host] {
    std::string line;
    while (std::getline(std::cin, line)) os::PostToGuiThread([&host, line] { host.Command(line); });
    os::PostToGuiThread([&host] { host.Command("quit"); });
  });
  reader.detach();
  Say("READY");
  host.Run();
  // Tear the window and its browsers down while the loop still runs, so that answers
  // still on their way find them gone.
  host.Destroy();
  for (int i = 0; i < 50; ++i) os::ProcessPendingEvents();
  os::EndToolkit();
  Say("BYE");
  std::fflush(stdout);
  std::_Exit(0);  // the reader thread may still block on stdin
}
