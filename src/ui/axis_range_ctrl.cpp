// The axis-range strip: values, drawing, hit tests and dragging of its two handles.
#include "ui/axis_range_ctrl.h"

#include <algorithm>
#include <cmath>

#include "core/appearance.h"

// Keeps a low and a high value inside a range, draws them as handles on a ruler and lets the mouse
// drag them. Drawing works out the track and handle positions in pixels, and the mouse methods
// test and convert against those stored positions, so a draw pass must come before hit tests mean
// anything. A drag changes the stored value, calls the owner and asks the view for a new draw
// pass.
CAxisRangeCtrl::CAxisRangeCtrl() {
  for (size_t i = 0; i < m_images.size(); ++i) {
    LoadResImage(kAxisRangeImageFolder, &m_images[i], kAxisRangeImageFiles[i]);
  }
  m_iHandleWidth = m_images[kUp].drawWidth;
  m_iHandleHeight = m_images[kUp].drawHeight;
}

CAxisRangeCtrl::~CAxisRangeCtrl() {
  for (RES_IMAGE& image : m_images) ReleaseResImage(&image);
}

void CAxisRangeCtrl::Attach(void* owner, bool horizontal) {
  m_pOwner = owner;
  m_bHorizontal = horizontal;
}

// Inversion negates a value and swaps its end: a range of 10 to 50 is stored as -50 to -10, so 50
// lies at the track start. Set the inversion before the values, as changing it later does not
// convert what is stored.
void CAxisRangeCtrl::SetRangeMin(double v) {
  if (m_bInverted) {
    m_dRangeMax = -v;
  } else {
    m_dRangeMin = v;
  }
}

void CAxisRangeCtrl::SetRangeMax(double v) {
  if (m_bInverted) {
    m_dRangeMin = -v;
  } else {
    m_dRangeMax = v;
  }
}

void CAxisRangeCtrl::SetLow(double v) {
  if (m_bInverted) {
    m_dHigh = -v;
  } else {
    m_dLow = v;
  }
}

void CAxisRangeCtrl::SetHigh(double v) {
  if (m_bInverted) {
    m_dLow = -v;
  } else {
    m_dHigh = v;
  }
}

void CAxisRangeCtrl::Redraw() {
  if (m_pView) m_pView->SetNeedsDisplay();
}

// For a range of -100 to 100 and a length of 400, the value 50 gives 150 / 200 * 400 = 300. Values
// outside the range give offsets outside the track.
int CAxisRangeCtrl::TrackOffset(double value, int length) const {
  const double span = m_dRangeMax - m_dRangeMin;
  // An empty range has no usable positions; its handles stay at the track start.
  if (span == 0 || !std::isfinite(span)) return 0;
  const double offset = (value - m_dRangeMin) / span * length;
  // Clamped before the cast, since converting a double that does not fit an int is undefined.
  return std::isfinite(offset) ? static_cast<int>(std::clamp(offset, -1e9, 1e9)) : 0;
}

bool CAxisRangeCtrl::DrawRuler() {
  const int along = m_bHorizontal ? m_iViewWidth : m_iViewHeight;
  const int margin = m_bHorizontal ? m_iMarginX : m_iMarginY;
  // Ticks are 5 pixels apart and the track ends on the last one: a length of 103 with margins of 6
  // gives n = 18 and an end at 96, not 97.
  const int n = (along - 2 * margin) / 5;
  // Division truncates towards zero, so a length of 10 still gives n = 0, a single tick and a
  // track of no length; 7 gives -1 and no ruler.
  if (n < 0) return false;
  for (int i = 0; i <= n; ++i) {
    const int p = margin + 5 * i;
    if (m_bHorizontal) {
      // MoveTo drops the previous tick from the path; otherwise LineTo would stroke all earlier
      // ticks again.
      m_dc.MoveTo(p, m_iMarginY);
      m_dc.LineTo(p, m_iViewHeight - m_iMarginY);
    } else {
      m_dc.MoveTo(m_iMarginX, p);
      m_dc.LineTo(m_iViewWidth - m_iMarginX, p);
    }
  }
  const int start = margin, end = margin + 5 * n;
  if (m_bHorizontal) {
    m_iTrackStartX = start;
    m_iTrackEndX = end;
    // Half the handle size is taken off so that the picture is centred on its value.
    m_iLowX = start + TrackOffset(m_dLow, end - start) - m_iHandleWidth / 2;
    m_iHighX = start + TrackOffset(m_dHigh, end - start) - m_iHandleWidth / 2;
    m_iLowY = m_iHighY = static_cast<int>(m_iViewHeight * 0.5) + m_iMarginY - m_iHandleHeight / 2;
  } else {
    m_iTrackStartY = start;
    m_iTrackEndY = end;
    m_iLowY = start + TrackOffset(m_dLow, end - start) - m_iHandleHeight / 2;
    m_iHighY = start + TrackOffset(m_dHigh, end - start) - m_iHandleHeight / 2;
    m_iLowX = m_iHighX = static_cast<int>(m_iViewWidth * 0.5) + m_iMarginX - m_iHandleWidth / 2;
  }
  return true;
}

const RES_IMAGE& CAxisRangeCtrl::HandleImage(bool dragging, bool hover) const {
  // Relies on the enum and file order of normal, highlight, grabbed: a dragged left handle is 3 +
  // 2 = 5. Dragging wins over hovering.
  const int base = m_bHorizontal ? kUp : kLeft;
  return m_images[base + (dragging ? 2 : hover ? 1 : 0)];
}

void CAxisRangeCtrl::Draw() {
  m_iViewWidth = m_pView ? m_pView->ViewWidth() : 0;
  m_iViewHeight = m_pView ? m_pView->ViewHeight() : 0;
  const bool dark = IsDarkAppearance();
  CBrush brush;
  brush.CreateSolid(dark ? 0xFF000000 : 0xFFFFFFFF);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, dark ? 0xFFFFFFFF : 0xFF000000, 1);
  CBrush* oldBrush = m_dc.SelectBrush(&brush);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.Rectangle(0, 0, m_iViewWidth, m_iViewHeight);
  // Also places the handles, so it must run before they are drawn.
  if (DrawRuler()) {
    const RES_IMAGE& low = HandleImage(m_bDraggingLow, m_bHoverLow);
    const RES_IMAGE& high = HandleImage(m_bDraggingHigh, m_bHoverHigh);
    DrawResImage(low, m_iLowX, m_iLowY);
    DrawResImage(high, m_iHighX, m_iHighY);
  }
  // Selecting the returned objects restores the old pen and brush and deletes those temporaries,
  // which would otherwise leak.
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

bool CAxisRangeCtrl::InHandle(int hx, int hy, int x, int y) const {
  return x >= hx && x <= hx + m_iHandleWidth && y >= hy && y <= hy + m_iHandleHeight;
}

void CAxisRangeCtrl::OnMouseMove(double x, double y) {
  const int px = static_cast<int>(std::clamp(x, -1e9, 1e9));
  const int py = static_cast<int>(std::clamp(y, -1e9, 1e9));
  // A held handle stays lit even when the pointer runs off it.
  m_bHoverLow = InHandle(m_iLowX, m_iLowY, px, py) || m_bDraggingLow;
  m_bHoverHigh = InHandle(m_iHighX, m_iHighY, px, py) || m_bDraggingHigh;
  if (m_bDraggingLow || m_bDraggingHigh) {
    const int p = m_bHorizontal ? px : py;
    const int start = m_bHorizontal ? m_iTrackStartX : m_iTrackStartY;
    const int end = m_bHorizontal ? m_iTrackEndX : m_iTrackEndY;
    // Not limited to 0 to 1, so a pointer beyond the track gives a value beyond the range, which
    // is cut off below. On a track from 6 to 96, pixel 51 gives 0.5.
    const double f = end != start ? static_cast<double>(p - start) / (end - start) : 0.0;
    const double value = m_dRangeMin + (m_dRangeMax - m_dRangeMin) * f;
    if (m_bDraggingLow) {
      m_dLow = std::max(m_dRangeMin, value);
      // The handles may meet but not cross; the held one stops at the other.
      if (m_dLow > m_dHigh) m_dLow = m_dHigh;
      if (m_callback) m_callback(m_pOwner);
    }
    if (m_bDraggingHigh) {
      m_dHigh = std::min(m_dRangeMax, value);
      if (m_dHigh < m_dLow) m_dHigh = m_dLow;
      if (m_callback) m_callback(m_pOwner);
    }
  }
  Redraw();
  m_bFresh = false;
}

void CAxisRangeCtrl::OnMouseDown(double x, double y) {
  const int px = static_cast<int>(std::clamp(x, -1e9, 1e9));
  const int py = static_cast<int>(std::clamp(y, -1e9, 1e9));
  m_bDraggingLow = InHandle(m_iLowX, m_iLowY, px, py);
  if (InHandle(m_iHighX, m_iHighY, px, py)) {
    m_bDraggingHigh = true;
    if (m_bDraggingLow) {
      // With both handles at 100 in a range of -100 to 100, the distances are 200 and 0, so the
      // low one is taken, which still has room to move. A tie takes the high one.
      m_bDraggingLow = std::fabs(m_dLow - m_dRangeMin) > std::fabs(m_dRangeMax - m_dHigh);
      m_bDraggingHigh = !m_bDraggingLow;
    }
  } else {
    m_bDraggingHigh = false;
  }
  Redraw();
}

void CAxisRangeCtrl::OnMouseUp() {
  m_bDraggingLow = m_bDraggingHigh = false;
  // Hover returns with the next mouse move, even if the pointer is still on a handle.
  m_bHoverLow = m_bHoverHigh = false;
  Redraw();
}
