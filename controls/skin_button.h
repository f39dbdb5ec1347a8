// CxSkinButton: the picture button of every window of the client. It draws itself from a
// normal, a pushed and a hover picture (the disabled look uses the normal one), prints its
// caption centred over the picture, follows the pointer while pressed like a push button,
// and on a click opens its web link (if any) and then sends its owner the command of its
// control id. The owner makes the pictures and handles the command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "os/canvas.h"
#include "os/picture.h"
#include "os/types.h"
#include "os/window.h"

class CxSkinButton : public os::Window {
 public:
  // Window styles the owners pass to Create (Windows values): a visible child.
  static constexpr unsigned kStyleChild = 0x40000000;    // WS_CHILD
  static constexpr unsigned kStyleVisible = 0x10000000;  // WS_VISIBLE

  // Draw modes of SetImages.
  static constexpr short kDrawUnscaled = 0;
  static constexpr short kDrawStretched = 1;

  CxSkinButton();
  ~CxSkinButton() override;

  // Creates the button as a child of parent at rect (parent client coordinates) with the
  // caption and control id; shown at once when style has kStyleVisible. False on failure.
  bool Create(std::string_view caption, unsigned style, const os::Rect& rect, os::Window* parent, int id);

  // Takes over the pictures (any may be none) and deletes those held before. The disabled
  // look uses normal. drawMode 0 copies the pictures unscaled; any other value stretches
  // them onto the button. The button keeps its rectangle.
  void SetImages(std::unique_ptr<os::Picture> normal, std::unique_ptr<os::Picture> pushed,
                 std::unique_ptr<os::Picture> hover, short drawMode);

  // The address opened on click, with every ";" turned into "&". Only http and https
  // addresses are ever opened; the owner gets the click either way.
  void SetLink(std::string_view text);
  const std::string& GetLink() const { return m_link; }

  // The tool tip over the whole button; the first call creates it, later calls change
  // its text.
  void SetToolTip(std::string_view text);

  // Sets the caption colour and returns the one set before.
  os::Colour SetCaptionColor(os::Colour colour);
  os::Colour GetCaptionColor() const { return m_captionColor; }

  void SetType(std::uint8_t type) { m_type = type; }
  std::uint8_t GetType() const { return m_type; }
  void SetIndex(int index) { m_index = index; }
  int GetIndex() const { return m_index; }

  // A push button: never checked. SetCheck only redraws.
  void SetCheck(int check);
  int GetCheck() const { return 0; }

  // The button's state, as the desktop would report it.
  bool IsPushed() const { return m_bPushed; }
  bool IsHovering() const { return m_hover; }
  bool IsTracking() const { return m_tracking; }

  // Handlers.
  void OnPaint(os::Canvas& canvas) override;
  void OnMouseMove(os::Point client, unsigned flags) override;
  void OnLButtonDown(os::Point client, unsigned flags) override;
  void OnLButtonUp(os::Point client, unsigned flags) override;
  void OnLButtonDblClk(os::Point client, unsigned flags) override;
  void OnMouseLeave() override;
  void OnKillFocus() override;

 protected:
  // What the owner-draw record says about the button when it is drawn.
  struct ItemState {
    bool disabled = false;  // ODS_DISABLED
    bool selected = false;  // ODS_SELECTED: pushed
  };
  // Paints the whole button into item.
  virtual void DrawItem(os::Canvas& canvas, const os::Rect& item, ItemState state);

 private:
  void SetPushed(bool pushed);
  bool IsCursorOverButton() const;
  void CorrectPushedState();
  void DrawPicture(os::Canvas& canvas, const os::Picture* picture, const os::Rect& item) const;
  // The click: ends the press, opens the link, then the owner's command. The owner may
  // destroy the button in its command handler, so nothing of it is used afterwards.
  void OnClicked();

  std::string m_link;
  bool m_hover = false;     // the pointer is over the button and a leave notice is armed
  bool m_tracking = false;  // pressed on this button and not released yet
  bool m_bToolTip = false;  // the tool tip exists
  std::unique_ptr<os::Picture> m_normal;
  std::unique_ptr<os::Picture> m_pushed;
  const os::Picture* m_disabled = nullptr;  // the normal picture, not owned twice
  std::unique_ptr<os::Picture> m_hoverImage;
  os::Colour m_captionColor;
  std::uint8_t m_type = 0;
  short m_drawMode = kDrawStretched;
  int m_index = 0;
  bool m_bPushed = false;  // the pushed state a push button keeps (BST_PUSHED)
};
