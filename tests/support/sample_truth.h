// The bundled sample field beside the tests: its folder and the truth of its movers.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace testsupport {

// The project's "samples" folder.
std::filesystem::path SamplesDir();
// A mover's truth sky position (degrees) at a time (UTC seconds), linear between the two frames of
// its "frames" list around it; false outside them (one second of slack at either end).
bool MoverSkyAt(const nlohmann::json& frames, double unix, double* ra, double* dec);

}  // namespace testsupport
