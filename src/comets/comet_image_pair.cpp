// Captures, star removal and the drawn-region sky of the coma measurement's images.
#include "comets/comet_image_pair.h"

#include <algorithm>
#include <cmath>

#include "core/format_text.h"
#include "image/value_list_stats.h"

namespace {

// Keeps pixel copies of the star and comet images, removes stars from the comet image and measures
// the sky in a drawn region. SetExpectedSize has to come first: the expected size starts at 0 x 0,
// which no accepted capture can have. Star removal changes the comet image in place, so
// DrawnRegionSky and CometPixels see the result, while savedComet_ holds the untouched pixels for
// as long as starsRemoved_ is true.
bool SizeMatches(const CapturedImage& image, int width, int height, std::string* error) {
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
    *error = "No image to capture.";
    return false;
  }
  if (image.width != width || image.height != height) {
    *error = FormatText("The captured image is %i x %i pixels; the loaded images are %i x %i.", image.width,
                        image.height, width, height);
    return false;
  }
  return true;
}

}  // namespace

void CometImagePair::SetExpectedSize(int width, int height) {
  expectedWidth_ = width;
  expectedHeight_ = height;
}

bool CometImagePair::CaptureStarImage(const CapturedImage& image, std::string* error) {
  if (!SizeMatches(image, expectedWidth_, expectedHeight_, error)) return false;
  // One factor is widened before multiplying, because the product of two int sides can exceed an
  // int.
  star_.assign(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height);
  width_ = image.width;
  height_ = image.height;
  starExposure_ = image.exposure;
  return true;
}

bool CometImagePair::CaptureCometImage(const CapturedImage& image, std::string* error) {
  if (!SizeMatches(image, expectedWidth_, expectedHeight_, error)) return false;
  comet_.assign(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height);
  width_ = image.width;
  height_ = image.height;
  cometExposure_ = image.exposure;
  cometMidTime_ = image.midTime;
  imageCount_ = image.imageCount;
  // The kept copy belongs to the previous image; the next toggle would otherwise bring that one
  // back.
  savedComet_.clear();
  starsRemoved_ = false;
  return true;
}

void CometImagePair::ToggleStarRemoval(int centreX, int centreY, double ignoreRadius, double coefficient) {
  if (comet_.empty()) return;
  // Undo ignores the arguments, so trying other settings takes two calls: one to restore, one to
  // remove again.
  if (starsRemoved_) {
    comet_ = std::move(savedComet_);
    savedComet_.clear();
    starsRemoved_ = false;
    return;
  }
  savedComet_ = comet_;
  starsRemoved_ = true;
  RemoveStarsRingMedian(comet_.data(), width_, height_, centreX, centreY, ignoreRadius, coefficient);
}

bool CometImagePair::DrawnRegionSky(const DrawnRegion& region, double* sky) const {
  // The size is cut to whole pixels: a region from 10.2 to 10.9 has width 0, returns false and
  // leaves sky unset.
  const int width = static_cast<int>(region.right - region.left);
  const int height = static_cast<int>(region.bottom - region.top);
  if (width == 0 || height == 0) return false;
  *sky = 0;
  if (width < 0 || height < 0 || comet_.empty()) return true;
  const double area = static_cast<double>(width) * height;
  // The mask thins the samples: 400 x 300 pixels give an area of 120000 and mask 3, so every
  // fourth pixel is taken, 30000 in all. Pixels outside the image are not counted.
  const unsigned mask = area < 1e4 ? 0 : area < 1e5 ? 1 : area < 1e6 ? 3 : area < 1e7 ? 7 : area < 1e8 ? 15 : 31;
  const int left = static_cast<int>(region.left), top = static_cast<int>(region.top);
  ValueList samples;
  unsigned n = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
      if ((n++ & mask) == 0) samples.push_back(comet_[static_cast<size_t>(y) * width_ + x]);
    }
  }
  if (!samples.empty()) ListMedian(samples, sky);
  return true;
}

void RemoveStarsRingMedian(uint16_t* pixels, int width, int height, int centreX, int centreY, double ignoreRadius,
                           double coefficient) {
  const auto ringOf = [&](int x, int y) {
    const double rho = std::hypot(x - centreX, y - centreY);
    // A distance of 4.9 falls in ring 0, 5.0 in ring 1 and 6.3 in ring 2.
    return rho < 5 ? 0 : static_cast<int>(rho - 5) + 1;
  };
  std::vector<ValueList> rings;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t ring = static_cast<size_t>(ringOf(x, y));
      if (ring >= rings.size()) rings.resize(ring + 1);
      rings[ring].push_back(pixels[static_cast<size_t>(y) * width + x]);
    }
  }
  struct Limits {
    int low, high, value;
  };
  // All limits are computed before any pixel changes, so replaced values cannot influence a
  // median.
  std::vector<Limits> limits(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    if (rings[i].empty()) continue;
    SortValueList(rings[i]);
    double median = 0, q3 = 0;
    ListPercentile(rings[i], &median, 0.5);
    ListPercentile(rings[i], &q3, 0.75);
    // With median 1000, Q3 1040 and coefficient 3, delta is 120: values outside 880 to 1120 become
    // 1000.
    const double delta = (q3 - median) * coefficient;
    limits[i] = {static_cast<int>(median - delta), static_cast<int>(median + delta), static_cast<int>(median)};
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // These pixels are kept, yet they did count towards their ring's median.
      if (std::hypot(x - centreX, y - centreY) < ignoreRadius) continue;
      const Limits& l = limits[static_cast<size_t>(ringOf(x, y))];
      uint16_t& v = pixels[static_cast<size_t>(y) * width + x];
      if (v < l.low || v > l.high) v = static_cast<uint16_t>(std::clamp(l.value, 0, 65535));
    }
  }
}
