// ImageSurface, an owned Cairo ARGB32 image surface: the bitmap that views draw into, that image
// resources load into and that can be written as PNG.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One pixel with straight (not premultiplied) components 0..255.
struct SurfacePixel {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;
  bool operator==(const SurfacePixel&) const = default;
};

class ImageSurface {
 public:
  // A fully transparent width × height surface; an empty surface when either is below 1 or Cairo
  // cannot make it.
  ImageSurface(int width, int height);
  // Takes over a surface reference (an ARGB32 image surface); null or a failed surface gives an
  // empty one.
  explicit ImageSurface(cairo_surface_t* adopted);
  ImageSurface(ImageSurface&&) noexcept = default;
  ImageSurface& operator=(ImageSurface&&) noexcept = default;

  // The PNG file as an ARGB32 surface; null when it cannot be read.
  static std::unique_ptr<ImageSurface> LoadPng(const std::string& path);

  bool IsValid() const { return m_surface != nullptr; }
  int Width() const;
  int Height() const;
  cairo_surface_t* Handle() const { return m_surface.get(); }

  // Runs `draw` with a Cairo context on this surface made the current drawing context, so that
  // CDC and the free drawing functions draw here. Nothing for an empty surface.
  void Draw(const std::function<void()>& draw);
  // Fills the whole surface with one colour, replacing what was there.
  void Clear(double red, double green, double blue, double alpha);

  // The pixel at (x, y), rows from the top; transparent black outside the surface.
  SurfacePixel PixelAt(int x, int y) const;
  // Sets the pixel at (x, y); nothing outside the surface.
  void SetPixel(int x, int y, SurfacePixel pixel);

  // Writes the surface as PNG through a temporary file renamed into place; false (with `error`
  // set when given) when anything failed, a previous file then being untouched.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> m_surface;
};

// An owned Cairo context.
struct CairoContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
