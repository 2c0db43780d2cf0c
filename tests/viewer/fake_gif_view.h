// A stand-in for the viewer's picture view as the GIF recorder sees it: a fixed size, a picture
// that changes colour with every grab, and on request a bitmap of the wrong size.
#pragma once

#include <memory>

#include "ui/image_surface.h"
#include "viewer/gif_recorder.h"

class FakeGifView : public GifViewSource {
 public:
  FakeGifView(int width = 24, int height = 16) : width_(width), height_(height) {}
  bool GetViewSize(int* width, int* height) override {
    *width = width_;
    *height = height_;
    return true;
  }
  std::unique_ptr<ImageSurface> CaptureScaledFrame(int width, int height) override {
    ++grabs;
    auto surface = std::make_unique<ImageSurface>(wrongSize ? width + 1 : width, height);
    const double level = (grabs % 7) / 7.0;
    surface->Clear(level, 1.0 - level, 0.5, 1.0);
    return surface;
  }
  int grabs = 0;
  bool wrongSize = false;

 private:
  int width_, height_;
};
