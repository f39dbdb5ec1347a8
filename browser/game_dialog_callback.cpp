/*
 * Turns window.external calls into work on the game window: a name is matched to an id in a fixed
 * table, and Invoke switches on that id. The window is looked up anew for each call, so it may
 * appear or go away between calls.
 */
#include "browser/game_dialog_callback.h"

#include <utility>

namespace {

struct MethodName {
  const char* name;
  DISPID id;
};
// Compared case-sensitively, in this order.
constexpr MethodName kMethods[] = {{"JsCallClient", DISPID_JSCALLCLIENT},
                                   {"getGsName", DISPID_GETGSNAME},
                                   {"getNewMsg", DISPID_GETNEWMSG},
                                   {"Is360Game", DISPID_IS360GAME}};

}  // namespace

GameDialogCallback::GameDialogCallback(GameDialogLocator getGameDialog) : m_getGameDialog(std::move(getGameDialog)) {}

HRESULT GameDialogCallback::GetIDsOfNames(const std::string& name, DISPID& id) {
  for (const auto& method : kMethods) {
    if (name == method.name) {
      id = method.id;
      return S_OK;
    }
  }
  return E_NOTIMPL;
}

HRESULT GameDialogCallback::Invoke(DISPID id, const DispParams& params) {
  IGameWindowCommands* game = m_getGameDialog ? m_getGameDialog() : nullptr;
  switch (id) {
    case DISPID_JSCALLCLIENT:
      // Without a game window the command is dropped and still reported as S_OK, unlike the other
      // three methods, which return S_FALSE.
      if (game) ExecuteJsCallClient(*game, params);
      return S_OK;
    case DISPID_GETGSNAME:
      if (!game) return S_FALSE;
      // The chat button is unhidden before the call is passed on; getNewMsg passes its call on
      // without touching the button.
      game->SetHideChatButton(false);
      game->CallChatWindowScript(id, params);
      return S_OK;
    case DISPID_GETNEWMSG:
      if (!game) return S_FALSE;
      game->CallChatWindowScript(id, params);
      return S_OK;
    case DISPID_IS360GAME:
      if (!game) return S_FALSE;
      if (game->IsNormalValid()) game->LayoutControls();
      return S_OK;
    default:
      // An id outside the table is accepted and does nothing.
      return S_OK;
  }
}
