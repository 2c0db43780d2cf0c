// Row-interleaved rendering of the viewer's base picture.
#include "viewer/render_slice.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "image/image_sampling.h"
#include "platform/dispatch.h"
#include "viewer/color_map.h"
#include "viewer/display_stretch_dlg.h"

DISPLAY_LEVELS ComputeDisplayLevels(int contrast, int intensity, double mean, double sigma, bool motionLayer) {
  DISPLAY_LEVELS levels;
  const double gain = StretchGain(1.0 - (contrast + 1000) / 2000.0);
  levels.lo = mean - gain * sigma;
  levels.hi = mean + gain * sigma;
  if (motionLayer) {
    levels.lo = 0;
    levels.hi = 100;
  }
  levels.lo = std::max(0.0, levels.lo);
  if (levels.lo == levels.hi) {
    if (levels.lo == 0) {
      levels.hi = 1;
    } else {
      levels.lo = levels.hi - 1;
    }
  }
  levels.scale = 255.0 / (levels.hi - levels.lo);
  levels.offset = intensity - levels.lo * levels.scale;
  return levels;
}

VIEW_MAPPING CenteredMapping(double magnification, int cx, int cy, int imageWidth, int imageHeight, int outWidth,
                             int outHeight) {
  VIEW_MAPPING mapping;
  mapping.magnification = magnification;
  const auto half = [](double span) { return static_cast<int>(std::trunc(span)) / 2; };
  mapping.x0 = cx - imageWidth / 2 + half(imageWidth - outWidth / magnification);
  mapping.y0 = cy - imageHeight / 2 + half(imageHeight - outHeight / magnification);
  return mapping;
}

namespace {

// Clamps to 0 .. 255 and truncates; a value that is not a number gives 0.
int ToByte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<int>(v);
}

// The colour of value p; the star mask's blue is that of a missing median stack.
uint32_t ValueColour(const RENDER_SLICE& s, uint16_t p) {
  double v = p;
  double span = 1000;
  if (s.stretch && s.stretch->StretchMono(v, s.mean, s.sigma)) {
    span = 216;
  } else {
    v = p * s.levels.scale + s.levels.offset;
  }
  if (s.pixelMode == 102) return ColorMapLookup(kSevenColorMap, 7, v, 0, span);
  if (s.pixelMode == 101) {
    const int t = 255 - ToByte(v);
    return PackRGB(t, t, t);
  }
  int t = ToByte(v);
  if (s.inverted) t = 255 - t;
  return PackRGB(t, t, t);
}

uint32_t GreyPixel(const RENDER_SLICE& s, uint16_t p, size_t index) {
  uint32_t colour = s.valueTable ? s.valueTable[p] : ValueColour(s, p);
  if (s.pixelMode == 101 && s.medianStack) {
    colour &= 0xFF00FFFFu;
    if (s.medianStack[index] > s.threshold) colour |= 0x00FF0000u;
  }
  return colour;
}

// The image index of display coordinate v on an axis of `size` pixels, the display mirrored
// about `viewSize` when flipped: display pixel k shows image pixel viewSize - 1 - k, so the
// flipped picture is the unflipped one column for column reversed. -1 outside the image.
int AxisIndex(double v, bool flipped, int viewSize, int size) {
  if (flipped) v = viewSize - 1 - std::floor(v);
  return (v >= 0 && v < size) ? static_cast<int>(v) : -1;
}

// The image column of each output column when nothing rotates (-1 outside the image).
std::vector<int> ColumnTable(const RENDER_SLICE& s) {
  std::vector<int> columns(static_cast<size_t>(s.outWidth));
  for (int j = 0; j < s.outWidth; ++j) {
    const double x = (j + s.mapping.colOffset) / s.mapping.magnification + s.mapping.x0;
    columns[static_cast<size_t>(j)] = AxisIndex(x, s.orientation.flipHorizontal, s.viewWidth, s.imageWidth);
  }
  return columns;
}

}  // namespace

void RenderSliceRows(const RENDER_SLICE& s) {
  if (!s.source || !s.output || s.sliceCount < 1 || s.mapping.magnification <= 0) return;
  const bool composite = s.channels && s.channels->mode != kChannelRaw;
  const double cx = s.imageWidth / 2;
  const double cy = s.imageHeight / 2;
  const std::vector<int> columns = s.orientation.rotate ? std::vector<int>() : ColumnTable(s);
  for (int i = s.sliceIndex; i < s.outHeight; i += s.sliceCount) {
    uint32_t* row = s.output + static_cast<size_t>(i) * s.outWidth;
    const double yRow = (i + s.mapping.rowOffset) / s.mapping.magnification + s.mapping.y0;
    for (int j = 0; j < s.outWidth; ++j) {
      int ix = -1;
      int iy = -1;
      if (s.orientation.rotate) {
        double x = (j + s.mapping.colOffset) / s.mapping.magnification + s.mapping.x0;
        double y = yRow;
        // The same mirror as CImgViewerDlg::DisplayToImage: index k <-> size - 1 - k.
        if (s.orientation.flipHorizontal) x = s.viewWidth - 1 - x;
        if (s.orientation.flipVertical) y = s.viewHeight - 1 - y;
        RotatePoint(x, y, s.orientation.cos, s.orientation.sin, cx, cy);
        if (x >= 0 && y >= 0 && x < s.imageWidth && y < s.imageHeight) {
          ix = static_cast<int>(x);
          iy = static_cast<int>(y);
        }
      } else {
        ix = columns[static_cast<size_t>(j)];
        iy = AxisIndex(yRow, s.orientation.flipVertical, s.viewHeight, s.imageHeight);
      }
      if (ix < 0 || iy < 0) {
        row[j] = 0xFF000000u;
        continue;
      }
      if (composite) {
        row[j] = ComposeChannels(*s.channels, ix, iy, s.imageWidth, s.imageHeight, s.contrast, s.intensity);
        continue;
      }
      const size_t index = static_cast<size_t>(iy) * s.imageWidth + ix;
      row[j] = GreyPixel(s, s.source[index], index);
    }
  }
  if (s.survey.pixels && s.survey.mode != kSurveyModeDisable) BlendSurveyRows(s);
}

void BlendSurveyRows(const RENDER_SLICE& s) {
  const SURVEY_OVERLAY& o = s.survey;
  if (!o.pixels || o.width <= 0 || o.height <= 0 || !s.output || s.mapping.magnification <= 0) return;
  const double m = s.mapping.magnification;
  const int ws = o.width;
  const int hs = o.height;
  const DISPLAY_LEVELS levels = ComputeDisplayLevels(s.contrast, s.intensity, o.mean, o.sigma, false);
  const auto half = [](double span) { return static_cast<int>(std::trunc(span)) / 2; };
  // The cut-out's point (FITS pixels, first pixel 1) is put where the image's point shows.
  const double x0 = (o.surveyX - 1 - s.surveyDisplayX) + s.centreX - ws / 2 + half(ws - s.outWidth / m);
  const double y0 = (o.surveyY - 1 - s.surveyDisplayY) + s.centreY - hs / 2 + half(hs - s.outHeight / m);
  const bool mirrorX = o.mirrored != s.orientation.flipHorizontal;
  const double rotCos = std::cos(o.rotation);
  const double rotSin = std::sin(o.rotation);
  const double viewSin = o.mirrored ? -s.orientation.sin : s.orientation.sin;
  const double pivotX = ws / 2;
  const double pivotY = hs / 2;
  const double centreX = ws / 2.0;
  const double centreY = hs / 2.0;
  const double alpha = o.transparency / 100.0;
  for (int i = s.sliceIndex; i < s.outHeight; i += s.sliceCount) {
    uint32_t* row = s.output + static_cast<size_t>(i) * s.outWidth;
    for (int j = 0; j < s.outWidth; ++j) {
      double x = (j + s.mapping.colOffset) / m + x0;
      double y = (i + s.mapping.rowOffset) / m + y0;
      // Mirrored as the base picture mirrors: index k <-> size - 1 - k.
      if (mirrorX) x = ws - 1 - x;
      if (s.orientation.flipVertical) y = hs - 1 - y;
      x += o.shiftX;
      y += o.shiftY;
      RotatePoint(x, y, rotCos, rotSin, pivotX, pivotY);
      if (s.orientation.rotate) RotatePoint(x, y, s.orientation.cos, viewSin, pivotX, pivotY);
      if (x < 0 || y < 0) continue;
      x = centreX + (x - centreX) * o.scale;
      y = centreY + (y - centreY) * o.scale;
      const double tx = std::trunc(x);
      const double ty = std::trunc(y);
      if (!(tx >= 0 && ty >= 0 && tx < ws && ty < hs)) continue;
      const uint16_t q = o.pixels[static_cast<size_t>(ty) * ws + static_cast<size_t>(tx)];
      double v = q;
      if (!(s.stretch && s.stretch->StretchMono(v, o.mean, o.sigma))) v = q * levels.scale + levels.offset;
      int t = ToByte(v);
      if (s.inverted) t = 255 - t;
      const uint32_t base = row[j];
      const int red = static_cast<int>(base & 0xFF);
      if (o.mode == kSurveyModeDifference) {
        row[j] = PackRGB(red, t, 0);
        continue;
      }
      const auto mix = [&](int c) { return static_cast<int>(c * alpha + t * (1 - alpha)); };
      row[j] = PackRGB(mix(red), mix(static_cast<int>((base >> 8) & 0xFF)), mix(static_cast<int>((base >> 16) & 0xFF)));
    }
  }
}

void BuildValueTable(const RENDER_SLICE& slice, uint32_t* table) {
  for (uint32_t p = 0; p <= 0xFFFF; ++p) table[p] = ValueColour(slice, static_cast<uint16_t>(p));
}

void RenderSlices(const RENDER_SLICE& source, int sliceCount) {
  RENDER_SLICE prototype = source;
  std::vector<uint32_t> table;
  const bool composite = prototype.channels && prototype.channels->mode != kChannelRaw;
  if (!composite && !prototype.valueTable) {
    table.resize(0x10000);
    BuildValueTable(prototype, table.data());
    prototype.valueTable = table.data();
  }
  if (sliceCount <= 1) {
    RENDER_SLICE one = prototype;
    one.sliceIndex = 0;
    one.sliceCount = 1;
    RenderSliceRows(one);
    return;
  }
  // The caller draws slices too and then waits only for the slices pool threads have begun. Such a
  // slice only computes, so the wait needs nothing of the caller's thread: a main-thread caller never
  // runs other work while it waits (a worker's hop could change or free the pixels being drawn), and
  // slices still queued behind busy pool threads are drawn by the caller.
  struct Slices {
    RENDER_SLICE prototype;
    int count = 0;
    std::mutex mutex;  // guards next and running
    std::condition_variable done;
    int next = 0;
    int running = 0;
  };
  auto slices = std::make_shared<Slices>();
  slices->prototype = prototype;
  slices->count = sliceCount;
  // Draws slices until none is left to take.
  const auto drawSlices = [](Slices& s) {
    for (;;) {
      int k = 0;
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.next >= s.count) return;
        k = s.next++;
        ++s.running;
      }
      RENDER_SLICE slice = s.prototype;
      slice.sliceIndex = k;
      slice.sliceCount = s.count;
      RenderSliceRows(slice);
      std::lock_guard<std::mutex> lock(s.mutex);
      --s.running;
      s.done.notify_all();
    }
  };
  for (int k = 1; k < sliceCount; ++k) platform::DispatchAsync([slices, drawSlices] { drawSlices(*slices); });
  drawSlices(*slices);
  std::unique_lock<std::mutex> lock(slices->mutex);
  slices->done.wait(lock, [&] { return slices->running == 0; });
}
