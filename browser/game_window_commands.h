// What the script bridge asks of the game window. The game window implements it; the
// bridge finds it through the application's GetGameDialog(), which may have none.
#pragma once

#include <string>

#include "browser/variant.h"

class IGameWindowCommands {
 public:
  virtual ~IGameWindowCommands() = default;

  // Ends the game window's dialog at once, without the close question (OnOK).
  virtual void OnOK() = 0;
  // Starts a new instance of the client's own executable with no argument; false when it
  // could not be started.
  virtual bool RunNewInstance() = 0;
  // Sets the link of the first skinned button of this type; nothing when there is none.
  virtual void SetButtonLink(int type, const std::string& link) = 0;
  // The configured title (global title).
  virtual std::string GetConfiguredTitle() const = 0;
  // The title line (m_szTitle); the text given already fits its 256 bytes.
  virtual void SetTitleLine(const std::string& title) = 0;
  virtual void LayoutControls() = 0;
  // Repaints the browser window at once (invalidate, erase, update now) if it exists.
  virtual void RedrawBrowser() = 0;
  virtual void SetHideChatButton(bool hide) = 0;
  // Hands a script call to the GM chat window's script handler; false when the game
  // window has no GM chat window.
  virtual bool CallChatWindowScript(DISPID id, const DispParams& params) = 0;
  // Whether a restored placement has been saved (m_bNormalValid).
  virtual bool IsNormalValid() const = 0;
};
