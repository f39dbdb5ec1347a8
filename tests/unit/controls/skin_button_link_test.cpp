// The skin button's link, tool tip and the numbers it keeps for its owner.
#include <string>
#include <vector>

#include "os/open_uri.h"
#include "skin_button_fixture.h"

namespace skin_test {
namespace {

using namespace os::offscreen;

// Drives the button with simulated pointer input and compares what comes out of it: the addresses
// the offscreen layer records as opened, and the commands the owner collects. Click moves the
// pointer onto the button before pressing, because a press acts where the pointer is. The link
// cases go through Click; the later ones use the plain fixture and call setters and getters
// directly.
class SkinButtonLink : public SkinButtonTest {
 protected:
  void Click() {
    MoveMouse(kInside);
    PressLeft();
    ReleaseLeft();
  }
};

TEST_F(SkinButtonLink, SemicolonsBecomeAmpersandsAndTheLinkOpensBeforeTheCommand) {
  button.SetLink("http://pay.example.com/charge?server=12;user=abc;from=client");
  EXPECT_EQ(button.GetLink(), "http://pay.example.com/charge?server=12&user=abc&from=client");
  // 99 is a count that no expected order gives: 0 would mean the command came before the link, and
  // 99 left unchanged would mean that the command never came.
  std::size_t openedAtCommand = 99;
  owner.onCommand = [&](int) { openedAtCommand = OpenedUris().size(); };
  Click();
  EXPECT_EQ(OpenedUris(), std::vector<std::string>{"http://pay.example.com/charge?server=12&user=abc&from=client"});
  EXPECT_EQ(owner.commands, std::vector<int>{kId});
  EXPECT_EQ(openedAtCommand, 1u) << "the link is opened first, then the owner gets the command";
}

TEST_F(SkinButtonLink, WebAddressesOfEitherSchemeAndCaseAreOpened) {
  for (const char* link : {"https://example.com/", "HTTP://Example.COM:8080/a;b", "hTTps://[::1]/x"}) {
    // The record grows from click to click, so it is emptied for each link; otherwise the second
    // pass would count 2.
    ClearOpenedUris();
    button.SetLink(link);
    Click();
    EXPECT_EQ(OpenedUris().size(), 1u) << link;
  }
}

TEST_F(SkinButtonLink, AWebHostWithoutItsSchemeOpensAsHttp) {
  for (const char* link : {"www.example.com", "example.com/pay;server=12"}) {
    ClearOpenedUris();
    button.SetLink(link);
    Click();
    EXPECT_EQ(OpenedUris(), std::vector<std::string>{"http://" + button.GetLink()}) << link;
  }
}

TEST_F(SkinButtonLink, AnythingButAWebAddressOpensNothingAndTheOwnerStillGetsTheClick) {
  // Besides paths, commands and other schemes, the list holds near misses of a web address: one
  // slash instead of two, no host at all, and a space where the host should start.
  const std::vector<std::string> refused = {"file:///etc/passwd", "/usr/bin/xterm", "_blank", "xterm -e sh",
                                            "javascript:alert(1)", "http:/one-slash", "http://", "https:// spaced",
                                            "ftp://example.com/", "C:\\Windows\\system32\\calc.exe"};
  for (const std::string& link : refused) {
    button.SetLink(link);
    Click();
  }
  // Nothing is cleared inside the loop, so one check covers all ten links, and the command count
  // proves that each click really reached the button.
  EXPECT_TRUE(OpenedUris().empty());
  EXPECT_EQ(owner.commands.size(), refused.size());
}

TEST_F(SkinButtonLink, ButtonWithoutLinkOpensNothingAndSendsItsCommand) {
  Click();
  EXPECT_TRUE(OpenedUris().empty());
  EXPECT_EQ(owner.commands, std::vector<int>{kId});
}

TEST_F(SkinButtonTest, SecondToolTipOnlyChangesTheText) {
  button.SetToolTip("充值");
  EXPECT_EQ(ToolTipOf(button), "充值");
  button.SetToolTip("官网");
  EXPECT_EQ(ToolTipOf(button), "官网");
}

TEST_F(SkinButtonTest, CaptionColourSetterReturnsThePreviousColour) {
  // This button has no window yet, so the colour must work before Create, starting from the
  // system's button text colour.
  CxSkinButton fresh;
  EXPECT_EQ(fresh.SetCaptionColor(os::Rgb(1, 2, 3)), os::GetSystemColour(os::SystemColour::ButtonText));
  EXPECT_EQ(fresh.SetCaptionColor(os::Rgb(4, 5, 6)), os::Rgb(1, 2, 3));
  EXPECT_EQ(fresh.GetCaptionColor(), os::Rgb(4, 5, 6));
}

TEST_F(SkinButtonTest, KeepsTheOwnersNumbersAndIsNeverChecked) {
  EXPECT_EQ(button.GetType(), 0);
  EXPECT_EQ(button.GetIndex(), 0);
  button.SetType(14);
  button.SetIndex(-3);
  EXPECT_EQ(button.GetType(), 14);
  EXPECT_EQ(button.GetIndex(), -3);
  button.SetCheck(1);
  // SetCheck may be called but has no effect that GetCheck reports.
  EXPECT_EQ(button.GetCheck(), 0);
  EXPECT_EQ(button.GetControlId(), kId);
  EXPECT_EQ(owner.GetChild(kId), &button);
}

TEST_F(SkinButtonTest, CreatesVisibleOnlyWithTheVisibleStyleAndNeedsAParent) {
  CxSkinButton hidden;
  ASSERT_TRUE(hidden.Create("cap", CxSkinButton::kStyleChild, os::Rect::FromXYWH(0, 0, 10, 10), &owner, 7));
  EXPECT_FALSE(hidden.IsVisible());
  EXPECT_EQ(hidden.GetText(), "cap");
  CxSkinButton orphan;
  // Without a parent, Create reports failure through its return value.
  EXPECT_FALSE(orphan.Create("cap", CxSkinButton::kStyleVisible, os::Rect::FromXYWH(0, 0, 10, 10), nullptr, 7));
}

}  // namespace
}  // namespace skin_test
