// The base picture of the image viewer: the display levels, the mapping of bitmap pixels to image
// pixels (zoom about the view centre, flips, rotation) and RENDER_SLICE, one job of the
// row-interleaved rendering of a 16-bit image into 0xAABBGGRR words (red in the lowest byte).
#pragma once

#include <cstdint>

#include "astrometry/survey_overlay.h"
#include "viewer/channel_render_state.h"

class CDisplayStretchDlg;

// The linear map of pixel values to display values: v = p * scale + offset.
struct DISPLAY_LEVELS {
  double lo = 0, hi = 1, scale = 255, offset = 0;
};

// From contrast and intensity (-1000 .. 1000) and the background mean and sigma: gain
// StretchGain(1 - (contrast + 1000) / 2000), lo = max(0, mean - gain sigma), hi = mean + gain
// sigma; the motion layer always maps 0 .. 100. Equal ends become (0, 1) at 0, else (hi - 1, hi).
DISPLAY_LEVELS ComputeDisplayLevels(int contrast, int intensity, double mean, double sigma, bool motionLayer);

// The display orientation as CImgViewerDlg::GetOrientation reports it.
struct VIEW_ORIENTATION {
  bool flipHorizontal = false;
  bool flipVertical = false;
  bool rotate = false;
  double angle = 0, cos = 1, sin = 0;
};

// Where bitmap column j and row i look in the image: x = (j + colOffset) / magnification + x0 and
// likewise for y, then the flips and the rotation about the image centre.
struct VIEW_MAPPING {
  double magnification = 1;  // zoom / 32
  double x0 = 0, y0 = 0;
  double colOffset = 0, rowOffset = 0;
};

// The mapping that puts display point (cx, cy) at the middle of an output of outWidth x
// outHeight pixels: x0 = cx - W / 2 + trunc(W - outWidth / m) / 2 (integer halves).
VIEW_MAPPING CenteredMapping(double magnification, int cx, int cy, int imageWidth, int imageHeight, int outWidth,
                             int outHeight);

struct RENDER_SLICE {
  int sliceIndex = 0;
  int sliceCount = 1;
  const CHANNEL_RENDER_STATE* channels = nullptr;  // null or mode 0: grey modes
  const uint16_t* source = nullptr;
  uint32_t* output = nullptr;
  int outWidth = 0, outHeight = 0;
  int imageWidth = 0, imageHeight = 0;  // of the source pixels
  int viewWidth = 0, viewHeight = 0;    // the viewer's image size, about which flips mirror
  VIEW_MAPPING mapping;
  VIEW_ORIENTATION orientation;
  DISPLAY_LEVELS levels;
  double mean = 0, sigma = 0;  // background, for the display stretch
  int pixelMode = 100;         // 100 grey, 101 star mask, 102 false colour
  bool inverted = false;
  int contrast = 0, intensity = 0;
  const CDisplayStretchDlg* stretch = nullptr;
  const uint16_t* medianStack = nullptr;  // star mask: blue where the median exceeds the threshold
  uint16_t threshold = 0;
  // The grey-mode colour of every 16-bit value (65536 words), or null to map pixel by pixel.
  const uint32_t* valueTable = nullptr;
  // The sky-survey cut-out drawn over the rows (none while its pixels are null), the view centre
  // (cx, cy) and the display position of the cut-out's point in the image.
  SURVEY_OVERLAY survey;
  int centreX = 0, centreY = 0;
  double surveyDisplayX = 0, surveyDisplayY = 0;
};

// Renders every output row r with r mod sliceCount == sliceIndex, then draws the survey cut-out
// over them when the slice has one and its mode is not 100.
void RenderSliceRows(const RENDER_SLICE& slice);
// The survey cut-out over the slice's rows: mode 101 puts the cut-out into green (blue 0), modes
// 102 to 120 blend each channel as C * a + t * (1 - a) with a = transparency / 100.
void BlendSurveyRows(const RENDER_SLICE& slice);

// Fills table (65536 words) with the grey-mode colour of every pixel value; the star mask's blue
// channel is that of a missing median stack.
void BuildValueTable(const RENDER_SLICE& slice, uint32_t* table);

// Renders all rows of the slice's output in sliceCount interleaved jobs on the worker pool and
// waits for them. The grey modes map values through a table built once for the rendering.
void RenderSlices(const RENDER_SLICE& prototype, int sliceCount);

// The rotation of the viewer about (cx, cy): x' = cx + (x - cx) cos - (cy - y) sin,
// y' = cy - ((x - cx) sin + (cy - y) cos).
inline void RotatePoint(double& x, double& y, double cos, double sin, double cx, double cy) {
  const double dx = x - cx;
  const double dy = cy - y;
  x = dx * cos - dy * sin + cx;
  y = cy - (dx * sin + dy * cos);
}
