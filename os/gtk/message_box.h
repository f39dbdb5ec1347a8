// GTK layer: the message boxes open now. Internal to the layer.
#pragma once

namespace os::gtk {

// Answers every open message box Cancel, innermost first, so that a request to end the
// process is never held up by a question nobody answers.
void CancelOpenMessageBoxes();

}  // namespace os::gtk
