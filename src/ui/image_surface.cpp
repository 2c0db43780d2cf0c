// Cairo image surfaces: creation, PNG reading and writing, and pixel access.
#include "ui/image_surface.h"

#include <cstring>
#include <vector>

#include "core/atomic_file_writer.h"
#include "ui/draw_context.h"

namespace {

// The 32-bit word of a pixel in Cairo's native-endian ARGB32 layout.
uint32_t* PixelWord(cairo_surface_t* surface, int x, int y) {
  // Callers check the bounds beforehand. Rows are found by the stride, which is in bytes, and x is
  // added after the cast, so it counts 32-bit words: with a stride of 40, pixel (3, 2) lies at
  // byte 2 * 40 + 3 * 4 = 92.
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x;
}

// Alpha 0 holds no colour and would divide by zero, so it gives 0. Adding alpha / 2 rounds to
// nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The result fits a byte as long as the
// component is not above alpha, which premultiplied data guarantees.
uint8_t Unpremultiply(uint32_t component, uint32_t alpha) {
  return static_cast<uint8_t>(alpha == 0 ? 0 : (component * 255 + alpha / 2) / alpha);
}

// Rounds as well, so small alphas lose colour: 100 at alpha 1 gives 227 / 255 = 0, and PixelAt
// then reads back 0, not 100.
uint32_t Premultiply(uint32_t component, uint32_t alpha) { return (component * alpha + 127) / 255; }

// Cairo may deliver the PNG in several pieces; each one is appended, so the vector ends up holding
// the whole stream in order.
cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height) {
  if (width < 1 || height < 1) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through a surface in an error state, not through null, and that surface
  // still has to be given back.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  m_surface.reset(surface);
}

ImageSurface::ImageSurface(cairo_surface_t* adopted) {
  if (!adopted) return;
  // Owned from here on, so each return below that does not keep the surface releases it. The
  // caller gives up its reference even when the surface is rejected.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> owned(adopted);
  if (cairo_surface_status(adopted) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(adopted) != CAIRO_SURFACE_TYPE_IMAGE) {
    return;
  }
  if (cairo_image_surface_get_format(adopted) == CAIRO_FORMAT_ARGB32) {
    m_surface = std::move(owned);
    return;
  }
  // Other formats (opaque PNGs load as RGB24) are painted into an ARGB32 copy.
  ImageSurface copy(cairo_image_surface_get_width(adopted), cairo_image_surface_get_height(adopted));
  if (!copy.IsValid()) return;
  CairoContextPtr cr(cairo_create(copy.Handle()));
  // SOURCE copies the pixels as they are instead of blending them with the transparent copy.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), adopted, 0, 0);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(copy.Handle());
  m_surface = std::move(copy.m_surface);
}

std::unique_ptr<ImageSurface> ImageSurface::LoadPng(const std::string& path) {
  auto image = std::make_unique<ImageSurface>(cairo_image_surface_create_from_png(path.c_str()));
  // A failed read arrives as an error surface, which the adopting constructor turns into an empty
  // image.
  if (!image->IsValid()) return nullptr;
  return image;
}

int ImageSurface::Width() const { return m_surface ? cairo_image_surface_get_width(m_surface.get()) : 0; }

int ImageSurface::Height() const { return m_surface ? cairo_image_surface_get_height(m_surface.get()) : 0; }

void ImageSurface::Draw(const std::function<void()>& draw) {
  if (!m_surface) return;
  CairoContextPtr cr(cairo_create(m_surface.get()));
  {
    // The inner scope ends the current-context registration before the Cairo context itself is
    // destroyed below.
    ScopedDrawContext current(cr.get());
    draw();
  }
  cr.reset();
  cairo_surface_flush(m_surface.get());
}

void ImageSurface::Clear(double red, double green, double blue, double alpha) {
  if (!m_surface) return;
  CairoContextPtr cr(cairo_create(m_surface.get()));
  // With the default OVER operator a transparent colour would leave the old pixels visible; SOURCE
  // overwrites them, alpha included.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr.get(), red, green, blue, alpha);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(m_surface.get());
}

SurfacePixel ImageSurface::PixelAt(int x, int y) const {
  if (!m_surface || x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
  // Pending drawing has to reach the memory before the pixel is read directly.
  cairo_surface_flush(m_surface.get());
  const uint32_t word = *PixelWord(m_surface.get(), x, y);
  const uint32_t alpha = word >> 24;
  return {Unpremultiply((word >> 16) & 0xFF, alpha), Unpremultiply((word >> 8) & 0xFF, alpha),
          Unpremultiply(word & 0xFF, alpha), static_cast<uint8_t>(alpha)};
}

void ImageSurface::SetPixel(int x, int y, SurfacePixel pixel) {
  if (!m_surface || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  cairo_surface_flush(m_surface.get());
  const uint32_t alpha = pixel.alpha;
  *PixelWord(m_surface.get(), x, y) = (alpha << 24) | (Premultiply(pixel.red, alpha) << 16) |
                                      (Premultiply(pixel.green, alpha) << 8) | Premultiply(pixel.blue, alpha);
  // Tells Cairo that the memory was changed behind its back; the flush above and this call must
  // enclose the direct write.
  cairo_surface_mark_dirty(m_surface.get());
}

bool ImageSurface::WritePng(const std::string& path, std::string* error) const {
  if (!m_surface) {
    if (error) *error = "WritePng: empty surface";
    return false;
  }
  // The PNG is encoded in memory first, so an encoding failure returns before the file is touched.
  std::vector<uint8_t> bytes;
  const cairo_status_t status = cairo_surface_write_to_png_stream(m_surface.get(), AppendToVector, &bytes);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("WritePng: ") + cairo_status_to_string(status);
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}
