// The Larson-Sekanina filter: resampling along rays, the two turned copies on the first image's
// compute pass, and the lifted difference.
#include "processing/larson_sekanina.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "core/message_box.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "processing/larson_sekanina_host.h"

namespace {

// Layer ids of the two turns in the first image's pass, clear of the ids the launchers use.
constexpr int32_t kLsLayerInput = 60;
constexpr int32_t kLsLayerTurned = 61;

size_t LsPlaneSize(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height); }

// Turns `input` by `radians` about (cx, cy) with bilinear sampling into `output`.
void TurnAbout(CImgData& image, const uint16_t* input, uint16_t* output, int width, int height, int cx, int cy,
               double radians) {
  ComputePass& pass = *image.GetComputePass();
  const GpuContext* context = image.GetGlobalBuffer();
  pass.InsertLayer(CreateLayer(context, width, height, input, false), kLsLayerInput);
  // Created without input pixels: this layer only receives the result of the transform.
  pass.InsertLayer(CreateLayer(context, width, height, nullptr, false), kLsLayerTurned);
  TRANSFORM_OPTIONS options;
  options.centreX = cx;
  options.centreY = cy;
  image.TransformLayer(TRANSFORM_BILINEAR, kLsLayerInput, kLsLayerTurned, width, height, 0, 0, radians, 0, options);
  const ComputeLayer* turned = pass.FindLayer(image.GetGlobalBuffer(), kLsLayerTurned, false, nullptr);
  // The pass's error is checked as well as the pointers, so pixels of a failed transform are not
  // copied out.
  if (turned != nullptr && turned->m_pPixels != nullptr && pass.GetError() == COMPUTE_OK) {
    std::copy_n(turned->m_pPixels, LsPlaneSize(width, height), output);
  } else {
    std::fill_n(output, LsPlaneSize(width, height), uint16_t{0});
  }
  // Both layers go before returning, so the next turn can use the same ids and nothing in the pass
  // still refers to the caller's input buffer.
  pass.ReleaseLayerById(kLsLayerInput);
  pass.ReleaseLayerById(kLsLayerTurned);
}

}  // namespace

// Blends the four pixels round (x, y), first along the two rows and then between them. The right
// and lower neighbours must exist, so a point on the last column or row already counts as outside
// and gives 0. The negated range test also sends NaN there.
double SampleBilinear16(const uint16_t* pixels, int width, int height, double x, double y) {
  const double fx = std::floor(x), fy = std::floor(y);
  // Tested as doubles first: a far-away point must not overflow the conversion to int.
  if (!(fx >= 0 && fy >= 0 && fx + 1 < width && fy + 1 < height)) return 0;
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double ax = x - fx, ay = y - fy;
  const uint16_t* row = pixels + static_cast<size_t>(iy) * static_cast<size_t>(width) + static_cast<size_t>(ix);
  const uint16_t* next = row + width;
  // Pixels 100 and 200 with ax = 0.25 give 125; if the lower row gives 165, ay = 0.5 makes the
  // result 145.
  const double top = row[0] + ax * (static_cast<double>(row[1]) - row[0]);
  const double bottom = next[0] + ax * (static_cast<double>(next[1]) - next[0]);
  return top + ay * (bottom - top);
}

// Works backwards: each destination pixel reads the source at a point moved outwards along its ray
// by shift, so a positive shift draws the picture towards the centre. The two buffers must be
// different, because later pixels read source positions that an in-place run would already have
// overwritten.
void RadialShiftImage(const uint16_t* source, uint16_t* destination, int width, int height, double cx, double cy,
                      double shift) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const double dx = x - cx, dy = y - cy;
      const double r2 = dx * dx + dy * dy;
      // The centre pixel has no ray direction, and dividing by its r would be a division by zero.
      if (r2 < 1e-12) {
        destination[at] = source[at];
        continue;
      }
      const double r = std::sqrt(r2);
      // With the centre at (100, 100) and a shift of 5, pixel (103, 104) has r = 5 and reads the
      // source at (106, 108).
      const double value = std::round(SampleBilinear16(source, width, height, x + shift * dx / r, y + shift * dy / r));
      destination[at] = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
    }
  }
}

// Makes two passes over the same difference: the first collects negative values to choose an
// offset, the second subtracts that offset so that dark structure stays visible in an unsigned
// image. For s = 1000, m = 900 and n = 950 the difference is 150 two-sided and 100 one-sided.
double CombineLarsonSekanina(const uint16_t* s, const uint16_t* m, const uint16_t* n, int width, int height,
                             bool twoSided, uint16_t* out) {
  const size_t count = LsPlaneSize(width, height);
  const auto difference = [&](size_t i) {
    return twoSided ? 2.0 * s[i] - (static_cast<double>(m[i]) + n[i]) : static_cast<double>(s[i]) - m[i];
  };
  ValueList negatives;
  for (size_t i = 0; i < count; ++i) {
    // Values of 0 or 1 in either copy, such as the 0 that stands for a point outside the source,
    // must not shape the offset. Both copies are tested even when the difference uses only m.
    if (m[i] < 2 || n[i] < 2) continue;
    const double v = difference(i);
    if (v < 0) negatives.push_back(v);
  }
  double offset = 0;
  // With fewer than 11 negatives the offset stays 0 and those pixels are cut to 0.
  if (negatives.size() >= 11) {
    ListPercentile(negatives, &offset, 0.05);
    // A percentile value of -300 gives an offset of -400: a difference of -300 is then stored as
    // 100, one of 0 as 400, and anything below -400 as 0.
    offset -= 100;
  }
  for (size_t i = 0; i < count; ++i) {
    const double u = difference(i) - offset;
    out[i] = u < 0 ? uint16_t{0} : u > 65534 ? uint16_t{65535} : static_cast<uint16_t>(u);
  }
  return offset;
}

bool LarsonSekaninaFilter(LarsonSekaninaHost& host, const std::string& mode, bool autoCentre, int centreX,
                          int centreY, double radialShift, double rotationalShift) {
  LarsonSekaninaSource shown;
  if (!host.CopyViewerImage(shown)) {
    MessageBox("Error", "Image Viewer must be open", MessageBoxStyle::kCritical);
    return false;
  }
  if (rotationalShift == 0) {
    MessageBox("Error", "Rotational Shift must be non-zero", MessageBoxStyle::kCritical);
    return false;
  }
  // Only this image's compute pass and buffer are used; the pixels being filtered come from the
  // viewer copy in shown.
  CImgData* image = host.RotationImage();
  const int w = shown.width, h = shown.height;
  // The pixel count is checked against the stated size because everything below reads w x h values
  // through a bare pointer.
  if (image == nullptr || image->GetComputePass() == nullptr || w < 1 || h < 1 ||
      shown.pixels.size() < LsPlaneSize(w, h)) {
    return false;
  }
  if (autoCentre) {
    centreX = shown.centreX;
    centreY = shown.centreY;
  }
  const double radians = rotationalShift * std::numbers::pi / 180.0;
  const uint16_t* s = shown.pixels.data();
  std::vector<uint16_t> stretched(LsPlaneSize(w, h)), forward(LsPlaneSize(w, h)), backward(LsPlaneSize(w, h));
  // Each copy is stretched along the rays by its own sign of the radial shift before it turns.
  const auto input = [&](double shift) -> const uint16_t* {
    if (shift == 0) return s;
    RadialShiftImage(s, stretched.data(), w, h, centreX, centreY, shift);
    return stretched.data();
  };
  // Both calls to input share the buffer stretched, so this turn has to finish and store its
  // result in forward before the next line refills it.
  TurnAbout(*image, input(radialShift), forward.data(), w, h, centreX, centreY, radians);
  TurnAbout(*image, input(-radialShift), backward.data(), w, h, centreX, centreY, -radians);
  std::vector<uint16_t> out(LsPlaneSize(w, h));
  // Any mode other than "mode-ls" gives the one-sided difference with the forward copy, yet
  // backward is still needed for the choice of offset.
  CombineLarsonSekanina(s, forward.data(), backward.data(), w, h, mode == "mode-ls", out.data());
  // The buffer is local and ends with this function, so the pointer is good only during the call.
  host.ShowFilteredImage(out.data());
  return true;
}
