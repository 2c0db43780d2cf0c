// A mover of the sample field as a search run leaves its track.
#include "support/mover_track.h"

namespace testsupport {

std::unique_ptr<IMG_TRACK> MoverTrack(const nlohmann::json& truth, int mover) {
  // Frames 0 and 1 must both exist, as operator[] on a const json array does not check the index.
  const nlohmann::json& frames = truth["movers"][mover]["frames"];
  const double dx = frames[1]["x"].get<double>() - frames[0]["x"].get<double>();
  const double dy = frames[1]["y"].get<double>() - frames[0]["y"].get<double>();
  const double dt = frames[1]["mid_exposure_unix"].get<double>() - frames[0]["mid_exposure_unix"].get<double>();
  auto track = std::make_unique<IMG_TRACK>();
  track->knownDistance = 1e9;
  track->trackNumber = mover;
  // get<int> drops the fraction: 100.7 becomes 100.
  track->x = frames[0]["x"].get<int>();
  track->y = frames[0]["y"].get<int>();
  // The rates are time per pixel: 3 pixels in 60 seconds give 20. Without movement on an axis, 1e9
  // replaces the division by zero.
  track->xRateStart = track->xRateEnd = dx != 0 ? dt / dx : 1e9;
  track->yRateStart = track->yRateEnd = dy != 0 ? dt / dy : 1e9;
  track->score = 100;
  track->quality = 1;
  return track;
}

}  // namespace testsupport
