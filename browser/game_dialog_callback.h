// window.external of the game and GM chat pages: four methods, all routed to the one
// game window. Nothing is returned to script.
#pragma once

#include <functional>

#include "browser/client_call.h"
#include "browser/game_window_commands.h"

constexpr DISPID DISPID_JSCALLCLIENT = 100;
constexpr DISPID DISPID_GETGSNAME = 101;
constexpr DISPID DISPID_GETNEWMSG = 102;
constexpr DISPID DISPID_IS360GAME = 103;

class GameDialogCallback : public ClientCall {
 public:
  // How the callback finds the game window (the application's GetGameDialog()).
  using GameDialogLocator = std::function<IGameWindowCommands*()>;

  explicit GameDialogCallback(GameDialogLocator getGameDialog);

  HRESULT GetIDsOfNames(const std::string& name, DISPID& id) override;
  // S_OK, or S_FALSE when a method needs the game window and there is none.
  HRESULT Invoke(DISPID id, const DispParams& params) override;

 private:
  GameDialogLocator m_getGameDialog;
};

// JsCallClient's command dispatch on the game window (its ExecuteCommand).
void ExecuteJsCallClient(IGameWindowCommands& game, const DispParams& params);
// The command number of JsCallClient's first argument: VT_INT/VT_UINT by value,
// VT_BSTR read as a decimal number, anything else 0.
int JsCallClientCommandNumber(const Variant& first);
