// A game window that records what the script bridge asks of it.
#pragma once

#include <string>
#include <vector>

#include "browser/game_window_commands.h"

// Each command adds one line of text to calls, and tests compare the whole list, so an extra,
// missing or misplaced call fails. The two plain queries, GetConfiguredTitle and IsNormalValid,
// leave no trace there.
struct FakeGameWindow : IGameWindowCommands {
  std::vector<std::string> calls;  // in order, e.g. "OnOK", "SetButtonLink 12 a;b"
  std::string title = "T";
  bool normalValid = false;
  bool hasChatWindow = true;
  std::vector<DispParams> chatCalls;

  void OnOK() override { calls.push_back("OnOK"); }
  bool newInstanceStarts = true;
  bool RunNewInstance() override {
    calls.push_back("RunNewInstance");
    // The attempt is recorded even when it is set to fail.
    return newInstanceStarts;
  }
  void SetButtonLink(int type, const std::string& link) override {
    calls.push_back("SetButtonLink " + std::to_string(type) + " " + link);
  }
  std::string GetConfiguredTitle() const override { return title; }
  void SetTitleLine(const std::string& line) override { calls.push_back("SetTitleLine " + line); }
  void LayoutControls() override { calls.push_back("LayoutControls"); }
  void RedrawBrowser() override { calls.push_back("RedrawBrowser"); }
  void SetHideChatButton(bool hide) override { calls.push_back(hide ? "HideChatButton" : "ShowChatButton"); }
  bool CallChatWindowScript(DISPID id, const DispParams& params) override {
    // With no chat window the call is refused and nothing is recorded.
    if (!hasChatWindow) return false;
    calls.push_back("ChatScript " + std::to_string(id));
    // Kept apart because the text in calls holds only the id, not the arguments.
    chatCalls.push_back(params);
    return true;
  }
  bool IsNormalValid() const override { return normalValid; }
};

// Arguments in script order, reversed into a dispatch block.
inline DispParams Args(std::vector<Variant> scriptOrder) {
  DispParams p;
  // A dispatch block holds its arguments last first: the script call ("6", "S1") becomes rgvarg
  // {"S1", "6"}.
  for (auto it = scriptOrder.rbegin(); it != scriptOrder.rend(); ++it) p.rgvarg.push_back(*it);
  return p;
}
