// The alignment of a frame as its header keeps it.
#include "image/frame_alignment.h"

#include <cmath>
#include <numbers>

#include "image/fits_header.h"

namespace {

// Keeps the shift and turn of an aligned frame in header keywords and maps points between detector
// and aligned pixels. RecordFrameAlignment sends two detector points through the alignment already
// recorded, then through the new map, and fits one shift and turn to where they end, so repeated
// alignments collapse into a single record. Fitting and both mappings use the same whole-pixel
// centre; a different one would shift the results.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

FrameAlignment ReadFrameAlignment(const CFITSHeader& header) {
  FrameAlignment a;
  a.known = header.GetDouble(kAlignShiftXKeyword, &a.dx) && header.GetDouble(kAlignShiftYKeyword, &a.dy) &&
            header.GetDouble(kAlignRotationKeyword, &a.rotation);
  // A header with some of the keywords may already have filled dx or dy, so the whole result goes
  // back to no shift and no turn.
  if (!a.known) a = FrameAlignment{};
  return a;
}

void WriteFrameAlignment(CFITSHeader& header, const FrameAlignment& a) {
  header.SetDouble(kAlignShiftXKeyword, a.dx);
  header.SetDouble(kAlignShiftYKeyword, a.dy);
  header.SetDouble(kAlignRotationKeyword, a.rotation);
}

FrameAlignment FrameAlignmentFromPoints(int width, int height, double centreX, double centreY, double sideX,
                                        double sideY) {
  FrameAlignment a;
  a.known = true;
  a.dx = centreX - width / 2;
  a.dy = centreY - height / 2;
  // Just the direction from centre to side point counts, not its length: a side point straight
  // below the centre (y down) gives 90 degrees.
  a.rotation = std::atan2(sideY - centreY, sideX - centreX) * 180 / std::numbers::pi;
  return a;
}

void DetectorToAligned(const FrameAlignment& a, int width, int height, double px, double py, double* qx, double* qy) {
  const double cx = width / 2, cy = height / 2;
  const double c = std::cos(Radians(a.rotation)), s = std::sin(Radians(a.rotation));
  const double u = px - cx, v = py - cy;
  *qx = cx + a.dx + c * u - s * v;
  *qy = cy + a.dy + s * u + c * v;
}

void AlignedToDetector(const FrameAlignment& a, int width, int height, double qx, double qy, double* px, double* py) {
  const double cx = width / 2, cy = height / 2;
  const double c = std::cos(Radians(a.rotation)), s = std::sin(Radians(a.rotation));
  // The shift comes off before the turn is undone, the reverse order of DetectorToAligned.
  const double u = qx - cx - a.dx, v = qy - cy - a.dy;
  *px = cx + c * u + s * v;
  *py = cy - s * u + c * v;
}

void RecordFrameAlignment(CFITSHeader& header, int width, int height, const AlignmentMap& map) {
  const FrameAlignment before = ReadFrameAlignment(header);
  const double cx = width / 2, cy = height / 2;
  double px[2] = {cx, cx + kAlignmentSidePixels}, py[2] = {cy, cy};
  double qx[2] = {}, qy[2] = {};
  for (int i = 0; i < 2; ++i) {
    // The map expects positions in its input frame, which is the already aligned one; the
    // coordinates go in by value, so they can be overwritten in place.
    if (before.known) DetectorToAligned(before, width, height, px[i], py[i], &px[i], &py[i]);
    map(px[i], py[i], &qx[i], &qy[i]);
  }
  WriteFrameAlignment(header, FrameAlignmentFromPoints(width, height, qx[0], qy[0], qx[1], qy[1]));
}
