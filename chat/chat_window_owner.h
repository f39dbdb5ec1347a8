// What the GM chat window asks of the window that owns it (the game window): the
// configuration, the GM chat button, the layout, the blink, hiding the chat window, and
// where its page goes to leave when it closes.
#pragma once

#include "config/game_config.h"

class CxSkinButton;
class LeavingPages;

class IChatWindowOwner {
 public:
  virtual ~IChatWindowOwner() = default;
  virtual CGameConfig& GetConfig() = 0;
  // The owner's GM chat button (the first button of type 14), or none.
  virtual CxSkinButton* GetChatButton() const = 0;
  virtual void LayoutControls() = 0;
  // Whether the owner shows only its page, over the whole screen.
  virtual bool InFullScreenMode() const = 0;
  // A new message: the chat button blinks until the chat window is opened.
  virtual void StartChatBlink() = 0;
  // Hides the owner's chat window, if it still has one.
  virtual void HideChatWindow() = 0;
  virtual LeavingPages& GetLeavingPages() = 0;
};
