// The track viewer's image area: slots, frame stepping and drawing.
#include "review/img_dataset_track.h"

#include <algorithm>
#include <fstream>

#include "ui/cdc_text.h"
#include "ui/draw_context.h"

namespace {

// Keeps decoded stack images in a fixed slot array and draws the one chosen by zoom, combine mode
// and current frame. LoadImage and Draw both go through SlotOf, so SetFastMode belongs before
// loading: it changes the slot layout without moving images already held. m_pShown points into the
// slots without owning, so code that drops an image has to reset it too. Stepping only changes the
// frame number; the picture follows at the next Draw.
constexpr uint32_t kNoticeBlack = 0xFF000000;
constexpr uint32_t kNoticeRed = 0xFF0000FF;  // red in 0x00BBGGRR
// One line centred both ways, drawn without its own background.
constexpr unsigned kNoticeTextFormat = 0x2125;

}  // namespace

void CImgDatasetTrack::SetFastMode(bool fast) {
  m_bFast = fast;
  m_iFrameCount = 3 + 2 * (fast ? 1 : 0);
}

void CImgDatasetTrack::ClearSlots() {
  m_pShown = nullptr;
  for (IMG_DATASET_TRACK& slot : m_slots) {
    slot.image.reset();
    slot.loaded = false;
  }
  m_iHighestPart = 0;
}

void CImgDatasetTrack::Clear() {
  if (m_bFontMade) {
    m_font.ReleaseFont();
    m_bFontMade = false;
  }
  ClearSlots();
}

// The fast layout is part + 5 * zoom, so zoom 1, part 4 lands in slot 9. Otherwise mode, zoom and
// part are packed: mode 1, zoom 1, part 3 gives 1 + 2 + 12 = 15, the last slot.
int CImgDatasetTrack::SlotOf(int zoom, int combineMode, int part) const {
  if (zoom < 0 || zoom > 1 || part < 0) return -1;
  if (m_bFast) return part <= 4 ? part + 5 * zoom : -1;
  if (combineMode < 0 || combineMode > 1 || part > kFullStackFrame) return -1;
  return combineMode + 2 * zoom + 4 * part;
}

bool CImgDatasetTrack::LoadImage(int zoom, int combineMode, int part, const std::string& path) {
  const int index = SlotOf(zoom, combineMode, part);
  if (index < 0) return false;
  IMG_DATASET_TRACK& slot = m_slots[static_cast<size_t>(index)];
  // Compared while the old image still exists; after the reset below the shown pointer would
  // dangle.
  if (m_pShown == slot.image.get()) m_pShown = nullptr;
  slot.image.reset();
  if (!std::ifstream(path, std::ios::binary).is_open()) {
    slot.loaded = false;
    return false;
  }
  slot.image = ImageSurface::LoadPng(path);
  slot.loaded = true;
  m_iHighestPart = std::max(m_iHighestPart, part);
  return true;
}

// With five frames but highest loaded part 2, frame 2 steps to 3, which is past it, and wraps to
// 0; PrevFrame from 0 gets 4, cut to 2.
void CImgDatasetTrack::NextFrame() {
  int next = m_iCurFrame + 1 < m_iFrameCount ? m_iCurFrame + 1 : 0;
  if (next > m_iHighestPart) next = 0;
  m_iCurFrame = next;
}

void CImgDatasetTrack::PrevFrame() {
  int prev = m_iCurFrame <= 0 ? m_iFrameCount - 1 : m_iCurFrame - 1;
  if (prev > m_iHighestPart) prev = m_iHighestPart;
  m_iCurFrame = prev;
}

void CImgDatasetTrack::Step() {
  NextFrame();
  Redraw();
}

void CImgDatasetTrack::Redraw() {
  if (m_pView) m_pView->Refresh();
}

void CImgDatasetTrack::Draw(cairo_t* cr, int width, int height) {
  if (cr == nullptr) return;
  m_iViewWidth = width;
  m_iViewHeight = height;
  if (!m_bFontMade) {
    m_font.Create("Menlo", m_iFontSize, 0);
    m_bFontMade = true;
  }
  m_dc.ClearPath();
  const int index = SlotOf(m_iZoom, m_iCombineMode, m_iCurFrame);
  const IMG_DATASET_TRACK* slot = index >= 0 ? &m_slots[static_cast<size_t>(index)] : nullptr;
  const ScopedDrawContext scope(cr);
  cairo_save(cr);
  if (slot == nullptr || !slot->loaded) {
    m_pShown = nullptr;
    DrawNotAvailable();
    cairo_restore(cr);
    return;
  }
  m_pShown = slot->image.get();
  if (m_frameTextSink) m_frameTextSink(m_iCurFrame + 1);
  if (m_pShown != nullptr && m_pShown->IsValid() && m_pShown->Width() > 0 && m_pShown->Height() > 0) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(cr);
    // Each stack pixel becomes a block of view pixels: no smoothing between them.
    cairo_scale(cr, static_cast<double>(width) / m_pShown->Width(), static_cast<double>(height) / m_pShown->Height());
    // Set after the scaling, since cairo ties a pattern to the user space in force when it becomes
    // the source. The filter belongs to this new pattern and so has to follow it.
    cairo_set_source_surface(cr, m_pShown->Handle(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

void CImgDatasetTrack::DrawNotAvailable() {
  CBrush brush;
  brush.CreateSolid(kNoticeBlack);
  CBrush* oldBrush = m_dc.SelectBrush(&brush);
  CFont* oldFont = m_dc.SelectFont(&m_font);
  m_dc.Rectangle(0, 0, m_iViewWidth, m_iViewHeight);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetBkColor(kNoticeBlack);
  hdc.SetTextColor(kNoticeRed);
  double rect[4];
  SetRect(rect, 0, 0, m_iViewWidth, m_iViewHeight);
  DrawText(kNotAvailableText, -1, rect, kNoticeTextFormat, hdc);
  // The local brush dies on return while m_dc lives on, so the earlier objects are selected back.
  m_dc.SelectBrush(oldBrush);
  m_dc.SelectFont(oldFont);
}
