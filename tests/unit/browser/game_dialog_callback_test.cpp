// window.external's dispatch: names, ids, JsCallClient's commands and number rules,
// and the answers without a game window.
#include <gtest/gtest.h>

#include "browser/game_dialog_callback.h"
#include "fake_game_window.h"

namespace {

// Holds two dispatchers that differ only in what their window lookup returns: callback reaches the
// recording window, orphan gets null.
struct CallbackTest : ::testing::Test {
  FakeGameWindow game;
  // The lookup hands out the address of game, which is declared first and so outlives the
  // callback.
  GameDialogCallback callback{[this] { return &game; }};
  GameDialogCallback orphan{[] { return static_cast<IGameWindowCommands*>(nullptr); }};
};

TEST_F(CallbackTest, NamesAreCaseSensitiveAndMapToTheirIds) {
  const struct {
    const char* name;
    HRESULT hr;
    DISPID id;
  } cases[] = {{"JsCallClient", S_OK, 100}, {"getGsName", S_OK, 101},    {"getNewMsg", S_OK, 102},
               {"Is360Game", S_OK, 103},    {"jscallclient", E_NOTIMPL, -1}, {"GetGsName", E_NOTIMPL, -1},
               {"is360game", E_NOTIMPL, -1}, {"", E_NOTIMPL, -1},         {"clientCallJs", E_NOTIMPL, -1}};
  for (const auto& c : cases) {
    // Set anew for each name, so an id left by the case before cannot pass for a result. The
    // refused names expect this -1 to survive.
    DISPID id = -1;
    EXPECT_EQ(callback.GetIDsOfNames(c.name, id), c.hr) << c.name;
    EXPECT_EQ(id, c.id) << c.name;  // nothing written on failure
  }
}

TEST_F(CallbackTest, FirstArgumentTypeDecidesTheCommand) {
  // A string counts by its leading number: "  +1xyz" gives 1, "x1" gives 0, and "12" is not cut to
  // 1. VT_INT and VT_UINT work as numbers, while VT_I4, VT_R8 and VT_BOOL are ignored.
  // "4294967297" is 2^32 + 1, which would wrap to 1 in 32 bits and close the game, so it has to
  // saturate.
  const struct {
    const char* what;
    Variant first;
    std::vector<std::string> calls;
  } cases[] = {
      {"string 1 closes", Variant::Bstr("1"), {"OnOK"}},
      {"VT_INT 1 closes", Variant::Int(1), {"OnOK"}},
      {"VT_UINT 1 closes", Variant::UInt(1), {"OnOK"}},
      {"VT_I4 1 does nothing", Variant::I4(1), {}},
      {"VT_R8 1 does nothing", Variant::R8(1), {}},
      {"VT_BOOL true does nothing", Variant::Bool(true), {}},
      {"string 12 is command 12", Variant::Bstr("12"), {}},
      {"leading blanks and sign", Variant::Bstr("  +1xyz"), {"OnOK"}},
      {"no leading digits is 0", Variant::Bstr("x1"), {}},
      {"string 2 restarts then ends", Variant::Bstr("2"), {"RunNewInstance", "OnOK"}},
      {"3 is nothing", Variant::Bstr("3"), {}},
      {"5 is nothing", Variant::Bstr("5"), {}},
      {"-1 is nothing", Variant::Bstr("-1"), {}},
      {"overflow saturates", Variant::Bstr("4294967297"), {}},
  };
  for (const auto& c : cases) {
    // One game window serves all the cases, so its record is emptied before each.
    game.calls.clear();
    EXPECT_EQ(callback.Invoke(DISPID_JSCALLCLIENT, Args({c.first})), S_OK) << c.what;
    EXPECT_EQ(game.calls, c.calls) << c.what;
  }
  game.calls.clear();
  // Ending this instance depends on the result of RunNewInstance: on false, OnOK must not follow,
  // or the player would be left with no game at all.
  game.newInstanceStarts = false;
  callback.Invoke(DISPID_JSCALLCLIENT, Args({Variant::Bstr("2")}));
  EXPECT_EQ(game.calls, std::vector<std::string>{"RunNewInstance"}) << "no new instance: this one goes on";
}

TEST_F(CallbackTest, ValueCommandsNeedASecondArgumentThatFits) {
  // These two lengths mark the limit: 254 bytes pass unchanged, and 255 are refused as a whole
  // rather than shortened.
  const std::string fits(254, 'x');
  const std::string tooLong(255, 'x');
  // The second argument must be a string, so 4 with the number 7 does nothing. Command 4 passes
  // its value on as link type 12. Command 6 joins title and value with a hyphen, "T" and "S1"
  // giving "T-S1", then lays out and redraws in that order; a third argument is ignored.
  const struct {
    const char* what;
    std::vector<Variant> args;
    std::vector<std::string> calls;
  } cases[] = {
      {"4 alone", {Variant::Bstr("4")}, {}},
      {"6 alone", {Variant::Bstr("6")}, {}},
      {"4 with a;b", {Variant::Bstr("4"), Variant::Bstr("a;b")}, {"SetButtonLink 12 a;b"}},
      {"4 with 254 bytes", {Variant::Bstr("4"), Variant::Bstr(fits)}, {"SetButtonLink 12 " + fits}},
      {"4 with 255 bytes", {Variant::Bstr("4"), Variant::Bstr(tooLong)}, {}},
      {"4 with a number", {Variant::Bstr("4"), Variant::I4(7)}, {}},
      {"6 with S1", {Variant::Bstr("6"), Variant::Bstr("S1")}, {"SetTitleLine T-S1", "LayoutControls", "RedrawBrowser"}},
      {"6 with 255 bytes", {Variant::Bstr("6"), Variant::Bstr(tooLong)}, {}},
      {"6 with a third argument", {Variant::Bstr("6"), Variant::Bstr("S1"), Variant::Bstr("x")},
       {"SetTitleLine T-S1", "LayoutControls", "RedrawBrowser"}},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    // Refused values also answer S_OK, so the script cannot tell from the result that nothing
    // happened.
    EXPECT_EQ(callback.Invoke(DISPID_JSCALLCLIENT, Args(c.args)), S_OK) << c.what;
    EXPECT_EQ(game.calls, c.calls) << c.what;
  }
}

TEST_F(CallbackTest, TitleLineKeepsAtMost255BytesOnWholeCharacters) {
  game.title = std::string(100, 't');
  // The value fits its buffer (252 bytes), the title line does not: 100 + 1 + 252.
  std::string wide;
  // Two bytes per character: 126 of them make 252, which is within the 254 a value may have, so
  // only the joined line exceeds its limit.
  for (int i = 0; i < 126; ++i) wide += "\xC3\xA9";  // 252 bytes
  callback.Invoke(DISPID_JSCALLCLIENT, Args({Variant::Bstr("6"), Variant::Bstr(wide)}));
  ASSERT_FALSE(game.calls.empty());
  // The title line is the first call recorded for command 6. Untrimmed it would be 353 bytes long.
  const std::string line = game.calls[0].substr(std::string("SetTitleLine ").size());
  // 101 bytes of title and hyphen, then 77 whole characters (154 bytes): 255 bytes.
  EXPECT_EQ(line.size(), 101u + 154u);
  EXPECT_EQ(line.substr(0, 101), std::string(100, 't') + "-");
}

TEST_F(CallbackTest, NoArgumentsDoNothing) {
  // An empty block has no first argument to take a command from, and that is not an error.
  EXPECT_EQ(callback.Invoke(DISPID_JSCALLCLIENT, {}), S_OK);
  EXPECT_TRUE(game.calls.empty());
}

TEST_F(CallbackTest, GsNameShowsTheChatButtonAndGoesToTheChatWindow) {
  EXPECT_EQ(callback.Invoke(DISPID_GETGSNAME, Args({Variant::Bstr("GM")})), S_OK);
  // The button is shown before the script call, and the call goes on under the id it came in with,
  // 101.
  EXPECT_EQ(game.calls, (std::vector<std::string>{"ShowChatButton", "ChatScript 101"}));
  ASSERT_EQ(game.chatCalls.size(), 1u);
  EXPECT_EQ(game.chatCalls[0].ScriptArg(0).bstrVal, "GM");

  game.calls.clear();
  // A missing chat window changes neither the result nor the button; only the forwarded call is
  // absent.
  game.hasChatWindow = false;
  EXPECT_EQ(callback.Invoke(DISPID_GETGSNAME, Args({Variant::Bstr("GM")})), S_OK);
  EXPECT_EQ(game.calls, (std::vector<std::string>{"ShowChatButton"}));
}

TEST_F(CallbackTest, NewMsgGoesToTheChatWindow) {
  EXPECT_EQ(callback.Invoke(DISPID_GETNEWMSG, {}), S_OK);
  EXPECT_EQ(game.calls, (std::vector<std::string>{"ChatScript 102"}));
}

TEST_F(CallbackTest, Is360GameLaysOutOnlyWithASavedPlacement) {
  // normalValid is false by default, which stands for having no saved placement.
  EXPECT_EQ(callback.Invoke(DISPID_IS360GAME, {}), S_OK);
  EXPECT_TRUE(game.calls.empty());
  game.normalValid = true;
  EXPECT_EQ(callback.Invoke(DISPID_IS360GAME, {}), S_OK);
  EXPECT_EQ(game.calls, (std::vector<std::string>{"LayoutControls"}));
}

TEST_F(CallbackTest, WithoutAGameWindow) {
  // Without a window, JsCallClient still answers S_OK, as does 104, the first id past the known
  // ones. The other three report S_FALSE.
  const struct {
    DISPID id;
    HRESULT hr;
  } cases[] = {{DISPID_JSCALLCLIENT, S_OK}, {DISPID_GETGSNAME, S_FALSE}, {DISPID_GETNEWMSG, S_FALSE},
               {DISPID_IS360GAME, S_FALSE}, {104, S_OK}};
  for (const auto& c : cases) EXPECT_EQ(orphan.Invoke(c.id, Args({Variant::Bstr("1")})), c.hr) << c.id;
}

TEST_F(CallbackTest, UnknownIdDoesNothing) {
  EXPECT_EQ(callback.Invoke(99, Args({Variant::Bstr("1")})), S_OK);
  EXPECT_TRUE(game.calls.empty());
}

TEST(ClientCallTest, BaseExposesNothing) {
  ClientCall call;
  // Any value other than the known ids would do; it must still be there after the refused lookup.
  DISPID id = 5;
  EXPECT_EQ(call.GetIDsOfNames("JsCallClient", id), E_NOTIMPL);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(call.Invoke(100, {}), E_NOTIMPL);
}

}  // namespace
