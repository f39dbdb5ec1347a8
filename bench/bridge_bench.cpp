// The script bridge's cost, measured in the client's own layers (GTK layer, the web
// process extension): a bridged browser on a page whose game sits in a cross-origin
// frame. Each round calls the frame's lcBridgePing() by name, which calls
// window.external.getNewMsg() at once and returns. Two times per round, from the
// call's start: the page's window.external call reaching the client (so client -> page
// -> client, an upper bound of the one way), and the call's answer (client -> frame
// function -> client). Prints one JSON line per time after a few warm-up rounds.
// Usage: bridge_bench URL MAXHEADER CALLS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "browser/game_dialog_callback.h"
#include "browser/web_browser_ex.h"
#include "os/application.h"
#include "os/timer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmUp = 10;
constexpr unsigned kGiveUpMs = 60000;
constexpr unsigned kPaceMs = 15;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* figure, int n, double ms) {
  std::printf("{\"figure\": \"%s\", \"n\": %d, \"ms\": %.4f}\n", figure, n, ms);
}

// window.external of the page: notes when a call arrives.
class ArrivalCallback : public GameDialogCallback {
 public:
  ArrivalCallback() : GameDialogCallback([] { return static_cast<IGameWindowCommands*>(nullptr); }) {}
  HRESULT Invoke(DISPID, const DispParams&) override {
    arrived = Clock::now();
    ++calls;
    return S_OK;
  }
  Clock::time_point arrived;
  int calls = 0;
};

class BenchWindow : public os::Window, public os::BrowserEvents {
 public:
  BenchWindow(std::string url, std::string maxHeader, int calls)
      : m_url(std::move(url)), m_maxHeader(std::move(maxHeader)), m_calls(calls) {}

  bool Start() {
    if (!CreateTopLevel(nullptr, {0, 0, 1000, 600})) return false;
    Show();
    if (!m_browser.Create("", 0x50000000, {0, 0, 1000, 600}, this, 170, {true, m_maxHeader})) return false;
    m_browser.SetExternal(&m_callback);
    m_browser.ConnectController();
    m_browser.put_Silent(true);
    m_browser.Navigate(m_url);
    m_giveUp.Start(kGiveUpMs, [this] {
      std::fprintf(stderr, "bridge_bench: gave up after %u ms (%d rounds done)\n", kGiveUpMs, m_round);
      m_failed = true;
      m_loop.Quit();
    });
    return true;
  }

  void OnDocumentComplete(int, const os::BrowserDocument& document) override {
    if (document.top || document.url.find(m_maxHeader) == std::string::npos || m_frame.IsValid()) return;
    m_frame = document;
    NextRound();
  }

  void Run() { m_loop.Run(); }
  bool Failed() const { return m_failed; }

 private:
  void NextRound() {
    if (m_round == m_calls + kWarmUp) {
      m_loop.Quit();
      return;
    }
    const int callsBefore = m_callback.calls;
    const Clock::time_point start = Clock::now();
    m_browser.CallFunction(m_frame, "lcBridgePing", {}, [this, start, callsBefore](const os::ScriptCallResult& result) {
      const double answer = MsSince(start);
      if (result.status != os::ScriptCallStatus::Ok || m_callback.calls != callsBefore + 1) {
        std::fprintf(stderr, "bridge_bench: round %d failed (%s)\n", m_round, result.error.c_str());
        m_failed = true;
        m_loop.Quit();
        return;
      }
      const double reached = std::chrono::duration<double, std::milli>(m_callback.arrived - start).count();
      if (m_round >= kWarmUp) {
        Print("B6 call into a cross-origin frame and its answer", m_round - kWarmUp + 1, answer);
        Print("B6 page's window.external call reaching the client (round trip)", m_round - kWarmUp + 1, reached);
      }
      ++m_round;
      // The bridge takes at most 100 calls a second from a page: the rounds keep under it.
      m_pace.Start(kPaceMs, [this] {
        m_pace.Stop();
        NextRound();
      });
    });
  }

  std::string m_url;
  std::string m_maxHeader;
  int m_calls;
  int m_round = 0;
  bool m_failed = false;
  os::BrowserDocument m_frame;
  ArrivalCallback m_callback;
  CWebBrowserEx m_browser;
  os::Timer m_giveUp;
  os::Timer m_pace;
  os::NestedLoop m_loop;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bridge_bench URL MAXHEADER CALLS\n");
    return 2;
  }
  int toolkitArgc = 1;
  if (!os::InitToolkit(toolkitArgc, argv)) return 77;
  BenchWindow window(argv[1], argv[2], std::atoi(argv[3]));
  if (!window.Start()) return 1;
  window.Run();
  const bool failed = window.Failed();
  window.Destroy();
  for (int i = 0; i < 50; ++i) os::ProcessPendingEvents();
  os::EndToolkit();
  std::fflush(stdout);
  return failed ? 1 : 0;
}
