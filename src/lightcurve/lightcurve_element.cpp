// The light-curve plot's boxes: handles, hit tests and dragging.
#include "lightcurve/lightcurve_element.h"

#include <vector>

#include "core/utf8_text.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "ui/cdc.h"

// Keeps a pointer into the owner's context, so the element must not outlive the owner. That
// context supplies the mouse state for dragging and the device context for drawing.
CLightcurveElement::CLightcurveElement(CLightcurveCtrl& owner) : m_context(&owner.MutableContext()), m_owner(owner) {
  m_handleBrush.CreateSolid(0xFFFFFFFF);
  m_handlePen.Create(PEN_STYLE_SOLID, 0xFF0000FF, 1);
}

CLightcurveElement::~CLightcurveElement() {
  m_handlePen.ReleaseColor();
  m_handleBrush.ReleaseColor();
}

namespace {

// The centre of handle k of the rectangle; the middles are truncated toward zero.
void HandleCentre(int k, int left, int top, int right, int bottom, int* x, int* y) {
  // Left 10 and right 21 give 15.5, so the middle is 15.
  const int midX = static_cast<int>((left + right) * 0.5);
  const int midY = static_cast<int>((top + bottom) * 0.5);
  // Handles run clockwise from the top left corner: even numbers are corners, odd ones are edge
  // middles. GetDragOffsets and HandleCursor depend on this numbering.
  const int xs[8] = {left, midX, right, right, right, midX, left, left};
  const int ys[8] = {top, top, top, midY, bottom, bottom, bottom, midY};
  *x = xs[k];
  *y = ys[k];
}

}  // namespace

void CLightcurveElement::DrawHandles(const LC_GRAPH_SETTINGS& /*graph*/, int left, int top, int right, int bottom) {
  CDC& dc = *m_context->dc;
  CBrush* previousBrush = dc.SelectBrush(&m_handleBrush);
  CPen* previousPen = dc.SelectPen(&m_handlePen);
  for (int k = 0; k < 8; ++k) {
    int x = 0, y = 0;
    HandleCentre(k, left, top, right, bottom, &x, &y);
    dc.Ellipse(x - 5, y - 5, x + 5, y + 5);
  }
  // Puts back the caller's brush and pen, so the device context does not go on using objects that
  // belong to this element.
  dc.SelectBrush(previousBrush);
  dc.SelectPen(previousPen);
}

// Gives the rectangle as it looks during a drag. The stored edges stay unchanged until ApplyDrag,
// so each mouse move is measured from the press and no rounding adds up.
void CLightcurveElement::GetRect(int* left, int* top, int* right, int* bottom) const {
  int dl = 0, dt = 0, dr = 0, db = 0;
  GetDragOffsets(m_context->mouseDown, m_iDragHandle, m_context->mouseX, m_context->mouseY, m_context->downX,
                 m_context->downY, &dl, &dt, &dr, &db);
  *left = m_left + dl;
  *top = m_top + dt;
  *right = m_right + dr;
  *bottom = m_bottom + db;
}

bool CLightcurveElement::HitTest(int x, int y) const {
  int l = 0, t = 0, r = 0, b = 0;
  GetRect(&l, &t, &r, &b);
  return PtInRect(x, y, l, t, r, b);
}

int CLightcurveElement::HitTestHandle(int x, int y, int left, int top, int right, int bottom) {
  for (int k = 0; k < 8; ++k) {
    int hx = 0, hy = 0;
    HandleCentre(k, left, top, right, bottom, &hx, &hy);
    // The hit area is a square reaching 5 pixels each way, matching the circles of DrawHandles.
    // Where handles of a small box overlap, the lowest number wins.
    if (x - hx <= 5 && hx - x <= 5 && y - hy <= 5 && hy - y <= 5) return k;
  }
  return kNoHandle;
}

void CLightcurveElement::GetDragOffsets(bool dragging, int handle, int x, int y, int downX, int downY, int* dLeft,
                                        int* dTop, int* dRight, int* dBottom) {
  *dLeft = *dTop = *dRight = *dBottom = 0;
  if (!dragging) return;
  // A press at (100, 50) and a mouse at (110, 45) give dx = 10 and dy = -5. Handle 2 then moves
  // the right edge by 10 and the top by -5, while kMoveHandle shifts all four edges and keeps the
  // size.
  const int dx = x - downX;
  const int dy = y - downY;
  switch (handle) {
    case 0:
      *dLeft = dx, *dTop = dy;
      break;
    case 1:
      *dTop = dy;
      break;
    case 2:
      *dTop = dy, *dRight = dx;
      break;
    case 3:
      *dRight = dx;
      break;
    case 4:
      *dRight = dx, *dBottom = dy;
      break;
    case 5:
      *dBottom = dy;
      break;
    case 6:
      *dLeft = dx, *dBottom = dy;
      break;
    case 7:
      *dLeft = dx;
      break;
    case kMoveHandle:
      *dLeft = *dRight = dx;
      *dTop = *dBottom = dy;
      break;
    default:
      break;
  }
}

LcCursor CLightcurveElement::HandleCursor(int handle) {
  // Opposite handles differ by 4 and share a cursor, so clearing that bit folds 4 to 7 onto 0 to
  // 3: handle 6 becomes 2.
  switch (handle & ~4) {
    case 0:
      return LcCursor::kResizeTopLeftBottomRight;
    case 1:
      return LcCursor::kResizeTopBottom;
    case 2:
      return LcCursor::kResizeTopRightBottomLeft;
    default:
      return LcCursor::kResizeLeftRight;
  }
}

// OnMouseUp leaves the handle set, so the button state is needed too to tell a running drag from a
// finished one.
bool CLightcurveElement::IsDragging() const { return m_iDragHandle != kNoHandle && m_context->mouseDown; }

void CLightcurveElement::ApplyDrag() {
  int dl = 0, dt = 0, dr = 0, db = 0;
  // Passes true instead of the button state, so the offsets count even if the release has already
  // cleared it.
  GetDragOffsets(true, m_iDragHandle, m_context->mouseX, m_context->mouseY, m_context->downX, m_context->downY, &dl,
                 &dt, &dr, &db);
  // A click without movement gives four zero offsets and does not mark the box as placed by the
  // user.
  if (dl != 0 || dt != 0 || dr != 0 || db != 0) m_bUserPlaced = true;
  m_left += dl;
  m_top += dt;
  m_right += dr;
  m_bottom += db;
}

void LC_BOX_TEXT_RESOURCES::Create(uint32_t fontSize) {
  font.Create("Menlo", static_cast<double>(fontSize), 0);
  framePen.Create(PEN_STYLE_SOLID, 0xFF000000, 1);
  highlightPen.Create(PEN_STYLE_SOLID, 0xFF0000FF, 1);
}

void LC_BOX_TEXT_RESOURCES::Release() {
  framePen.ReleaseColor();
  highlightPen.ReleaseColor();
  font.ReleaseFont();
}

bool CLightcurveBox::IsShown(const LC_GRAPH_SETTINGS& graph) const { return graph.*m_shown != 0; }

bool CLightcurveBox::OnMouseMove(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) {
  // A selected box still answers when another has claimed the mouse, so that its handles keep
  // their cursor.
  if ((claimed && !m_bSelected) || !IsShown(graph)) return false;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  int l = 0, t = 0, r = 0, b = 0;
  GetRect(&l, &t, &r, &b);
  const int h = m_bSelected ? HitTestHandle(ix, iy, l, t, r, b) : kNoHandle;
  if (h != kNoHandle) {
    m_context->currentCursor = HandleCursor(h);
    return true;
  }
  if (HitTest(ix, iy)) {
    m_context->currentCursor = LcCursor::kMove;
    return true;
  }
  return false;
}

bool CLightcurveBox::OnMouseDown(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) {
  // When the press belongs to something else, this box drops its selection and any drag handle.
  if (claimed) {
    m_iDragHandle = kNoHandle;
    m_bSelected = false;
    return false;
  }
  // A hidden box neither selects nor deselects.
  if (!IsShown(graph)) return false;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const bool inside = HitTest(ix, iy);
  m_iDragHandle = kNoHandle;
  int l = 0, t = 0, r = 0, b = 0;
  GetRect(&l, &t, &r, &b);
  // The handles are grips only once the box is selected.
  const int h = m_bSelected ? HitTestHandle(ix, iy, l, t, r, b) : kNoHandle;
  // Handles go before the body: a press on a corner of a selected box resizes it, although the
  // point may also lie inside.
  if (h != kNoHandle) {
    m_iDragHandle = h;
    return true;
  }
  if (inside) {
    m_iDragHandle = kMoveHandle;
    m_bSelected = true;
    return true;
  }
  m_bSelected = false;
  return false;
}

bool CLightcurveBox::OnMouseUp(const LC_GRAPH_SETTINGS& graph, double /*x*/, double /*y*/) {
  // Without a handle, the press did not start a drag on this box, so there is nothing to apply.
  if (!IsShown(graph) || m_iDragHandle == kNoHandle) return false;
  ApplyDrag();
  return true;
}

std::string LcBoundedText(const std::string& text, int size) {
  // Passing the text through a buffer of size bytes cuts it just as CopyUtf8Bounded would for a
  // fixed field of that size. The size must be at least 1, because the result is read back as a
  // null-terminated string.
  std::vector<char> buffer(static_cast<size_t>(size));
  CopyUtf8Bounded(buffer.data(), text.c_str(), size);
  return buffer.data();
}
