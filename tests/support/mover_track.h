// A mover of the sample field as a search run leaves its track: its place at image 0 and its
// rates from the truth of its first two frames.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "tracking/img_track.h"

namespace testsupport {

// The track of mover `mover` (0 = A) of the sample field's truth; its trackNumber is the mover.
std::unique_ptr<IMG_TRACK> MoverTrack(const nlohmann::json& truth, int mover);

}  // namespace testsupport
