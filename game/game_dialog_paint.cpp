// The game window's painting: black, the frame's edge pictures (all eight in the normal
// mode, the top strip alone when maximised, none in full screen), the title line on its
// dark red rectangle and the account name right-aligned where the type-13 button says.
#include "game/game_dialog.h"

namespace {
constexpr int kUserNameBoxWidth = 100;
}  // namespace

void CGameDialog::OnPaint(os::Canvas& canvas) {
  const os::Rect client = GetClientRect();
  canvas.FillRect(client, os::Rgb(0, 0, 0));
  if (m_bFullScreen) return;

  for (const game::EdgePlacement& place : game::FramePlacements({client.Width(), client.Height()}, m_edges,
                                                                 m_bMaximized)) {
    const os::Picture* edge = m_hEdge[static_cast<std::size_t>(place.edge - 1)].get();
    if (edge) canvas.CopyPicture(*edge, place.dest, true);
  }
  PaintTitle(canvas);
  // Without a single-line flag the text starts at the box's top; a longer name is cut at
  // the box's left side.
  if (m_bHasUserNameAnchor) {
    const os::Rect box{m_nUserNameRight - kUserNameBoxWidth, m_rcTitle.top, m_nUserNameRight, m_rcTitle.bottom};
    canvas.DrawText(m_szUserName, box, m_crTitle, m_fontTitle, os::dt::Right | os::dt::VCenter);
  }
}

void CGameDialog::PaintTitle(os::Canvas& canvas) {
  if (m_bFullScreen) return;
  canvas.FillRect(m_rcTitle, kTitleBackground);
  canvas.DrawText(m_szTitle, m_rcTitle, m_crTitle, m_fontTitle, os::dt::VCenter);
}
