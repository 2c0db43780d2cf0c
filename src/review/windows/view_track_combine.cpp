// The track combination window's picture.
#include "review/windows/view_track_combine.h"

#include <cairo.h>

#include "review/track_combine_dlg.h"
#include "ui/draw_context.h"

// Turns the logic's display pixels into a Cairo image and paints it stretched over the view.
// CreateMyImg_Main copies and converts the pixels, then schedules a repaint; drawSurface paints
// only that stored copy, so a changed display image appears only after another CreateMyImg_Main.
ViewTrackCombine::ViewTrackCombine(QWidget* parent) : ViewCairoSurface(parent) {}

void ViewTrackCombine::CreateMyImg_Main() {
  // Dropping the old picture first means that a missing logic, null pixels or an invalid surface
  // leaves the view black, not stale.
  m_picture.reset();
  int width = 0, height = 0;
  const uint32_t* pixels = m_pDlg != nullptr ? m_pDlg->GetDisplayImage(&width, &height) : nullptr;
  if (pixels != nullptr) {
    auto picture = std::make_unique<ImageSurface>(width, height);
    if (picture->IsValid()) {
      cairo_surface_flush(picture->Handle());
      unsigned char* data = cairo_image_surface_get_data(picture->Handle());
      const int stride = cairo_image_surface_get_stride(picture->Handle());
      for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so it is added before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
          // 0xAABBGGRR words to Cairo's native 0xAARRGGBB; the display pixels are opaque.
          const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
          // For example 0x00112233 becomes 0xFF332211.
          row[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
      }
      cairo_surface_mark_dirty(picture->Handle());
      m_picture = std::move(picture);
    }
  }
  update();
}

void ViewTrackCombine::drawSurface() {
  cairo_t* cr = CurrentDrawContext();
  if (cr == nullptr) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (m_picture != nullptr && m_picture->Width() > 0 && m_picture->Height() > 0) {
    cairo_scale(cr, static_cast<double>(width()) / m_picture->Width(),
                static_cast<double>(height()) / m_picture->Height());
    cairo_set_source_surface(cr, m_picture->Handle(), 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}
