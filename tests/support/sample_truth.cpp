// The sample field's folder and mover truth.
#include "support/sample_truth.h"

#include "support/test_paths.h"

namespace testsupport {

std::filesystem::path SamplesDir() { return FixtureDir().parent_path().parent_path() / "samples"; }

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

}  // namespace testsupport
