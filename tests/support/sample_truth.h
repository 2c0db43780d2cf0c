// The bundled sample field beside the tests: its folder and the truth of its movers.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// The project's "samples" folder.
std::filesystem::path SamplesDir();
// A mover's truth sky position (degrees) at a time (UTC seconds), linear between the two frames of
// its "frames" list around it; false outside them (one second of slack at either end).
bool MoverSkyAt(const nlohmann::json& frames, double unix, double* ra, double* dec);

// The mover of the truth whose motion a track's speed (arcsec per minute) and position angle
// (degrees) show, within 5 % of its speed and 1° of its angle; -1 for none.
int SampleMoverWithMotion(const nlohmann::json& truth, double speed, double pa);

// The angle between two sky positions (degrees), in arcseconds, for small separations.
double SkySeparationArcsec(double ra1, double dec1, double ra2, double dec2);
// Copies the twelve frames of the sample field into the folder; their new paths in frame order.
std::vector<std::string> CopyDemoFieldFrames(const std::filesystem::path& folder);

}  // namespace testsupport
