// GTK layer: the settings every client view gets.
#pragma once

#include <webkit2/webkit2.h>

namespace os::gtk {

// Environment variable that turns on the engine's developer tools (the inspector) and
// writes each page's console messages to standard error, for operators debugging
// their pages.
inline constexpr const char* kDeveloperVariable = "GAMECLIENT_WEB_DEVELOPER";

bool DeveloperExtrasAsked();

// Explicit settings: script on, WebGL and the acceleration policy as UseViewRendering
// gave them, every new window a page asks for goes to the view's create signal (none
// opens in the client), no developer extras unless asked, no camera, microphone or
// WebRTC, no access across file: addresses. Owned by the caller.
WebKitSettings* NewClientWebSettings();

}  // namespace os::gtk
