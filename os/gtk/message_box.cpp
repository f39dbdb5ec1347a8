// GTK layer: modal message boxes. A question (OK and Cancel) has Cancel as its default
// and is kept above every other window; only OK answers IDOK. The open ones are kept so a
// terminate request can answer them Cancel (message_box.h).
#include "message_box.h"

#include <gtk/gtk.h>

#include <vector>

#include "gtk_backend.h"
#include "layer_state.h"
#include "os/message_box.h"

namespace os {
namespace {
constexpr const char* kGtkDomain = "gtk30";  // GTK 3's translations

// Open boxes, outermost first: a box's nested loop runs inside the one of the box before.
std::vector<GtkDialog*>& OpenBoxes() { return gtk::Layer().windows.openBoxes; }
}  // namespace

void gtk::CancelOpenMessageBoxes() {
  // A copy: answering one ends its loop only once this handler has returned.
  const std::vector<GtkDialog*> boxes = OpenBoxes();
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) gtk_dialog_response(*it, GTK_RESPONSE_CANCEL);
}

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
  GtkWindow* parent = owner ? gtk::TopLevelWidgetOf(*owner) : nullptr;
  const bool question = (style & 0xF) == mb::OkCancel;
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE,
                                             "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  // GTK's own labels, in the desktop's language (确定 and 取消 under a Chinese locale).
  gtk_dialog_add_button(GTK_DIALOG(dialog), g_dgettext(kGtkDomain, "_OK"), GTK_RESPONSE_OK);
  if (question) gtk_dialog_add_button(GTK_DIALOG(dialog), g_dgettext(kGtkDomain, "_Cancel"), GTK_RESPONSE_CANCEL);
  const bool secondDefault = (style & mb::DefButton2) != 0 && question;
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), secondDefault ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
  if (style & (mb::SystemModal | mb::TaskModal)) gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  OpenBoxes().push_back(GTK_DIALOG(dialog));
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  OpenBoxes().pop_back();
  gtk_widget_destroy(dialog);
  return response == GTK_RESPONSE_OK ? IDOK : IDCANCEL;
}

}  // namespace os
