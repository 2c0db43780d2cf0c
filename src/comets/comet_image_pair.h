// The two images of a coma measurement, captured from what the viewer shows: the star image (for
// the comparison stars) and the comet image (for the coma), both of the first loaded image's size.
// Holds the copy of the comet image kept while stars are removed from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CapturedImage {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  double exposure = 0;  // total, s
  double midTime = 0;   // Unix seconds
  int imageCount = 1;
};

// A region drawn in the viewer, in image pixels.
struct DrawnRegion {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class CometImagePair {
 public:
  // The size every capture must have: the first loaded image's.
  void SetExpectedSize(int width, int height);

  // False with `error` set when the capture's size differs from the expected one; the earlier
  // image then stays.
  bool CaptureStarImage(const CapturedImage& image, std::string* error);
  // As CaptureStarImage; a new comet image also drops the copy kept for undoing star removal.
  bool CaptureCometImage(const CapturedImage& image, std::string* error);

  bool HasStarImage() const { return !star_.empty(); }
  bool HasCometImage() const { return !comet_.empty(); }
  const uint16_t* StarPixels() const { return star_.data(); }
  const uint16_t* CometPixels() const { return comet_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  double StarExposure() const { return starExposure_; }
  double CometExposure() const { return cometExposure_; }
  double CometMidTime() const { return cometMidTime_; }
  int ImageCount() const { return imageCount_; }
  bool StarsRemoved() const { return starsRemoved_; }

  // Removes stars from the comet image round the centre pixel, keeping a copy; when stars are
  // removed already, puts the copy back instead. Nothing without a comet image.
  void ToggleStarRemoval(int centreX, int centreY, double ignoreRadius, double coefficient);

  // The median of the comet image's pixels in the region (thinned for large regions); 0 when the
  // region holds none of them. False when the region has no width or height.
  bool DrawnRegionSky(const DrawnRegion& region, double* sky) const;

 private:
  int expectedWidth_ = 0, expectedHeight_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint16_t> star_, comet_, savedComet_;
  double starExposure_ = 0, cometExposure_ = 0, cometMidTime_ = 0;
  int imageCount_ = 1;
  bool starsRemoved_ = false;
};

// Ring-median star removal: pixels in 1-px rings from 5 px out (one disc within 5 px) round the
// centre; in each ring, values beyond median -/+ coefficient x (Q3 - median) become the median.
// Pixels closer than ignoreRadius are never changed.
void RemoveStarsRingMedian(uint16_t* pixels, int width, int height, int centreX, int centreY, double ignoreRadius,
                           double coefficient);
