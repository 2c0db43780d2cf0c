// Frames for mutual-event photometry: two movers of flux ratio 0.4 (target and reference) moving
// along x by the same step each frame, two field stars, a flat sky with noise. Positions use the
// pixel-centre convention (pixel i spans [i, i + 1)).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testsupport {

struct PhemuMovers {
  int width = 160, height = 96;
  double sky = 1000;
  double step = 2;  // pixels per frame
  double start = 1700000000;  // UTC seconds of frame 0
  double interval = 60;       // seconds between frames
  double exposure = 30;

  // Target at (30.3 + step i, 35.6), reference at (32.7 + step i, 62.2).
  double TargetX(int i) const { return 30.3 + step * i; }
  double ReferenceX(int i) const { return 32.7 + step * i; }
  static constexpr double kTargetY = 35.6, kReferenceY = 62.2;
  static constexpr double kTargetFlux = 50000, kReferenceFlux = 125000;
  double Time(int i) const { return start + interval * i; }

  std::vector<uint16_t> Frame(int i) const;
  // Frame i as a FITS file with its DATE-OBS and EXPTIME.
  void WriteFrame(const std::filesystem::path& path, int i) const;
};

}  // namespace testsupport
