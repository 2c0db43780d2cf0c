// The sample field's folder and mover truth.
#include "support/sample_truth.h"

#include <cmath>
#include <cstdio>

#include "support/test_paths.h"

namespace testsupport {

std::filesystem::path SamplesDir() { return FixtureDir().parent_path().parent_path() / "samples"; }

// Uses the first pair of frames that fits. For frames at 100 and 160 s, a time of 130 gives f =
// 0.5, and 99.5 is still accepted with f slightly below 0. With fewer than two frames the result
// is false, and ra and dec are left unchanged.
bool MoverSkyAt(const nlohmann::json& frames, double unix, double* ra, double* dec) {
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const double t0 = frames[i]["mid_exposure_unix"], t1 = frames[i + 1]["mid_exposure_unix"];
    if (unix < t0 - 1 || unix > t1 + 1) continue;
    const double f = (unix - t0) / (t1 - t0);
    *ra = frames[i]["ra_deg"].get<double>() + f * (frames[i + 1]["ra_deg"].get<double>() - frames[i]["ra_deg"].get<double>());
    *dec = frames[i]["dec_deg"].get<double>() + f * (frames[i + 1]["dec_deg"].get<double>() - frames[i]["dec_deg"].get<double>());
    return true;
  }
  return false;
}

int SampleMoverWithMotion(const nlohmann::json& truth, double speed, double pa) {
  const nlohmann::json& movers = truth["movers"];
  for (size_t m = 0; m < movers.size(); ++m) {
    const double trueSpeed = movers[m]["arcsec_per_minute"].get<double>();
    const double truePA = movers[m]["position_angle_deg"].get<double>();
    // The first mover that fits wins. A true speed of 2 accepts differences below 0.1.
    if (std::abs(speed - trueSpeed) < 0.05 * trueSpeed && std::abs(pa - truePA) < 1.0) return static_cast<int>(m);
  }
  return -1;
}

double SkySeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  // The remainder takes the short way round: 359.999 and 0.001 differ by -0.002 degrees. At
  // declination 60 the cosine halves that, giving 3.6 arcseconds.
  const double dra = std::remainder(ra1 - ra2, 360.0) * std::cos(dec2 * M_PI / 180);
  return std::hypot(dra, dec1 - dec2) * 3600;
}

std::vector<std::string> CopyDemoFieldFrames(const std::filesystem::path& folder) {
  std::vector<std::string> frames;
  for (int k = 0; k < 12; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%03i.fit", k);
    // Throws if the target file already exists or the source is missing.
    std::filesystem::copy_file(SamplesDir() / "demofield" / name, folder / name);
    frames.push_back((folder / name).string());
  }
  return frames;
}

}  // namespace testsupport
