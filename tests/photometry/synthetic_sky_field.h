// A plate-solved synthetic star field for the measurement tests: a TAN frame (north up, east
// left) with Gaussian stars whose catalogue magnitudes follow a zero point of 22.5, the matching
// star catalogue, and a target star that the catalogue lacks. The header's reference point can be
// moved away from the true one, so that the plate solution is off while the stars are not.
#pragma once

#include <memory>
#include <vector>

#include "astrometry/star_catalog.h"
#include "photometry/create_observation.h"
#include "support/image_harness.h"
#include "support/solved_frame.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace phototest {

constexpr double kFieldZeroPoint = 22.5;
constexpr double kTargetMag = 12.5;

struct SkyFieldOptions {
  double headerShiftArcsec = 0;  // the header's reference point moved east by this much
  uint32_t seed = 3;
  double noise = 4;
};

class SyntheticSkyField {
 public:
  explicit SyntheticSkyField(const SkyFieldOptions& options = {});

  CImgData& image() { return harness_.image(); }
  StarCatalog& catalog() { return *catalog_; }
  const testsupport::SolvedFrame& frame() const { return truth_; }
  const std::vector<testsupport::SyntheticStar>& stars() const { return stars_; }
  const std::vector<double>& mags() const { return mags_; }
  double targetX() const { return targetX_; }
  double targetY() const { return targetY_; }
  // The true sky position of a pixel-centre position.
  void TrueSky(double x, double y, double* ra, double* dec) const;
  // The field rendered again with another noise seed.
  std::vector<uint16_t> Render(uint32_t seed) const;
  // A context over the field's image and catalogue with the default aperture.
  OBSERVATION_CONTEXT Context();
  // Inputs measuring the given pixels at the target's true position, image index 0.
  CREATE_OBS_INPUTS AtTarget(const uint16_t* pixels) const;

 private:
  SkyFieldOptions options_;
  testsupport::SolvedFrame truth_;
  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_;
  std::unique_ptr<StarCatalog> catalog_;
  std::vector<testsupport::SyntheticStar> stars_;  // catalogue stars, then the target last
  std::vector<double> mags_;
  double targetX_ = 150.3, targetY_ = 140.7;
};

// Star-catalogue settings that load nothing but count as valid: every band, magnitudes 0 to 30.
SETTINGS_STARCATALOG FieldCatalogSettings();

}  // namespace phototest
