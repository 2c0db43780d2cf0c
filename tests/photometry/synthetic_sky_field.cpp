// The plate-solved synthetic star field of the measurement tests.
#include "photometry/synthetic_sky_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "image/img_data.h"

namespace phototest {

namespace {

constexpr int kFieldSize = 300;
constexpr double kStarSigma = 1.2;

}  // namespace

// Everything not set here is zero. The limits 0 to 30 take in all the field's magnitudes, so no
// star is lost to them.
SETTINGS_STARCATALOG FieldCatalogSettings() {
  SETTINGS_STARCATALOG s;
  std::memset(&s, 0, sizeof s);
  s.valid = 1;
  s.kind = kCatalogKindGaiaDR2;
  s.minMag = 0;
  s.maxMag = 30;
  return s;
}

// The order matters: the image is loaded before the catalogue is reduced for it, and the rendered
// stars replace its pixels last.
SyntheticSkyField::SyntheticSkyField(const SkyFieldOptions& options)
    : options_(options), harness_(kFieldSize, kFieldSize), catalog_(std::make_unique<StarCatalog>(nullptr)) {
  truth_.width = truth_.height = kFieldSize;
  truth_.scale = 1.5;
  testsupport::SolvedFrame header = truth_;
  // Only the written header is shifted; truth_ keeps the real solution. A shift of 36 arcseconds
  // moves ra0 by 0.01 degree, so the image's solution disagrees with the catalogue positions by a
  // known amount.
  header.ra0 += options.headerShiftArcsec / 3600.0;
  testsupport::WriteSolvedFrame(dir_ / "field.fits", header);
  EXPECT_EQ(harness_.Load((dir_ / "field.fits").string()), IMG_LOAD_OK);
  // Magnitudes 11 to 14 spread over the stars; fluxes by the zero point.
  stars_ = testsupport::RandomStars(40, kFieldSize, kFieldSize, 20, 14, 1000, 2000, kStarSigma, 17);
  for (size_t i = 0; i < stars_.size(); ++i) {
    const double mag = 11.0 + 3.0 * static_cast<double>(i) / static_cast<double>(stars_.size() - 1);
    // Five magnitudes are a factor of 100 in flux, so a star of magnitude 14 gets 10^-1.2, about
    // 0.063, of the flux at 11.
    stars_[i].flux = std::pow(10.0, -0.4 * (mag - kFieldZeroPoint));
    mags_.push_back(mag);
  }
  // Keep the target clear of the catalogue stars.
  std::vector<testsupport::SyntheticStar> kept;
  // Stars and magnitudes are filtered together, because the catalogue loop pairs them by index.
  std::vector<double> keptMags;
  for (size_t i = 0; i < stars_.size(); ++i) {
    if (std::hypot(stars_[i].x - targetX_, stars_[i].y - targetY_) < 16) continue;
    kept.push_back(stars_[i]);
    keptMags.push_back(mags_[i]);
  }
  stars_ = std::move(kept);
  mags_ = std::move(keptMags);
  catalog_->SetSettings(FieldCatalogSettings());
  for (size_t i = 0; i < stars_.size(); ++i) {
    double ra = 0, dec = 0;
    TrueSky(stars_[i].x, stars_[i].y, &ra, &dec);
    double bands[11];
    // Every band gets the same magnitude, so the choice of band cannot change a result.
    for (double& b : bands) b = mags_[i];
    catalog_->AddStar(0, kCatalogKindGaiaDR2, ra, dec, 0, 30, 99, bands);
  }
  EXPECT_TRUE(catalog_->ReduceStarsForImage(&image()));
  // Added after the catalogue loop, the target is rendered but is no catalogue entry, and mags_
  // has no element for it.
  stars_.push_back({targetX_, targetY_, std::pow(10.0, -0.4 * (kTargetMag - kFieldZeroPoint)), kStarSigma});
  const std::vector<uint16_t> pixels = Render(options.seed);
  std::memcpy(image().GetPixels(), pixels.data(), pixels.size() * sizeof(uint16_t));
}

void SyntheticSkyField::TrueSky(double x, double y, double* ra, double* dec) const {
  // Star positions are moved on by half a pixel for the solution: (100, 100) is looked up at
  // (100.5, 100.5).
  testsupport::SolvedFrameSkyOf(truth_, x + 0.5, y + 0.5, ra, dec);
}

// The same stars are drawn for any seed, so calls with different seeds give frames that differ
// only in noise.
std::vector<uint16_t> SyntheticSkyField::Render(uint32_t seed) const {
  testsupport::StarFieldOptions o;
  o.width = o.height = kFieldSize;
  o.noise = options_.noise;
  o.seed = seed;
  return testsupport::RenderStarField(o, stars_);
}

// The context points to this object's image and catalogue, so the field must outlive it.
OBSERVATION_CONTEXT SyntheticSkyField::Context() {
  OBSERVATION_CONTEXT c;
  c.reference = &image();
  c.catalog = catalog_.get();
  InitApertureSettings(&c.aperture);
  InitObservatoryInfo(c.observatory);
  c.observatory.camera_gain = 1.5;
  c.observatoryDefined = true;
  InitSkyBkgndSettings(&c.sky);
  c.centroidRadius = 5;
  return c;
}

// The inputs point to the target members and to the caller's pixels, so both must stay alive while
// they are used. One buffer serves for the centroid, the target and the field.
CREATE_OBS_INPUTS SyntheticSkyField::AtTarget(const uint16_t* pixels) const {
  CREATE_OBS_INPUTS in;
  in.knownX = &targetX_;
  in.knownY = &targetY_;
  in.centroidPixels = in.targetPixels = in.fieldPixels = pixels;
  in.imageIndex = 0;
  in.startX = static_cast<int>(targetX_);
  in.startY = static_cast<int>(targetY_);
  in.background = 1000;
  return in;
}

}  // namespace phototest
