// LarsonSekaninaHost: what the rotational-gradient filter needs of the program: a copy of the image
// the viewer shows, the image object whose compute pass turns it, and the viewer that shows the
// result. Called on the filter's worker thread; each call does its own hop to the main thread.
#pragma once

#include <cstdint>
#include <vector>

class CImgData;

// The shown image, copied on the main thread so that the viewer may go on changing its own.
struct LarsonSekaninaSource {
  std::vector<uint16_t> pixels;  // width x height, row by row
  int width = 0;
  int height = 0;
  int centreX = 0;  // the view centre, in display pixels
  int centreY = 0;
};

class LarsonSekaninaHost {
 public:
  virtual ~LarsonSekaninaHost() = default;
  // False when no image viewer is open or it shows nothing.
  virtual bool CopyViewerImage(LarsonSekaninaSource& out) = 0;
  // The first loaded image, whose compute pass runs the rotations; null without loaded images.
  virtual CImgData* RotationImage() = 0;
  // Hands width x height pixels to the viewer, which copies and shows them; returns once shown.
  virtual void ShowFilteredImage(const uint16_t* pixels) = 0;
};
