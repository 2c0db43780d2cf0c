// Writes the bundled sample dataset: a dozen 16-bit FITS frames of a synthetic star field with a
// TAN plate solution, two injected movers of known motion, the movers' truth at every frame's
// mid-exposure, an override file for unattended runs over it, and a README.
// Usage: make_sample_dataset OUTPUT_FOLDER (normally samples/ of the source tree).
// With --field SEED SNR OUTPUT_FOLDER it writes instead a larger test field for recovery
// measurements: 1024 x 1024, 14 frames of 60 s every 75 s, sky 800, noise 12 ADU, FWHM 3 pixels,
// 600 stars of 10^2.5 to 10^5 counts, two trailed movers of 0.5 to 4 arcseconds per minute at the
// given per-frame SNR (flux / (noise * sqrt(4 pi sigma^2))), plain TAN headers; the frames in
// OUTPUT_FOLDER/field, the movers' truth and the stars in OUTPUT_FOLDER/field_truth.json and a
// catalogue tree of the stars in OUTPUT_FOLDER/catalog/gaia_edr3 (tools/score_test_fields.py scores
// an unattended run over it). An optional SPEED after the folder gives both movers that speed
// (arcseconds per minute) with the directions the seed draws, and keeps their whole path inside
// the image: the same seed at 2, 15 and 30 arcsec/min compares a slow mover with fast ones of the
// same flux. An optional FRAMES after SPEED writes that many frames (2 to 64) in place of 14, for
// timing runs over longer series.
#include <wcslib/wcs.h>
#include <wcslib/wcshdr.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "astrometry/catalog_cells.h"
#include "astrometry/local_gaia_edr3.h"
#include "automation/override_template.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/tracker_search_set.h"
#include "tracking/test_target.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

constexpr const char* kDatasetName = "demofield";
constexpr int kSize = 512;
constexpr int kFrames = 12;
constexpr double kStart = 1773543600;  // 2026-03-15T03:00:00 UTC
constexpr double kSpacing = 60;
constexpr double kExposure = 30;
constexpr double kStarClearance = 12;  // pixels between a mover and any star

// One injected mover: its grid point at the middle of the series (percent offsets from the image
// centre) and its whole motion over the series in pixels. Chosen so that every frame's position
// is a whole pixel, where the stamps are drawn without rounding.
struct MoverPlan {
  const char* name;
  double pctX, pctY;
  int pixelsX, pixelsY;
};
const MoverPlan kMovers[] = {{"A", -50, -25, 22, -22}, {"B", 37.5, 50, -22, 0}};

struct Radec {
  double ra = 0, dec = 0;
};

// Pixel-index (0-based) position to sky through wcslib, from the frame's own header.
class HeaderWcs {
 public:
  explicit HeaderWcs(const std::string& fitsBytes) {
    const size_t end = FindEnd(fitsBytes);
    header_ = fitsBytes.substr(0, end);
    int nreject = 0;
    if (wcspih(header_.data(), static_cast<int>(header_.size() / 80), WCSHDR_all, 0, &nreject, &nwcs_, &wcs_) != 0 ||
        nwcs_ < 1 || wcsset(wcs_) != 0) {
      throw std::runtime_error("wcslib did not read the frame header");
    }
  }
  ~HeaderWcs() { wcsvfree(&nwcs_, &wcs_); }
  HeaderWcs(const HeaderWcs&) = delete;
  HeaderWcs& operator=(const HeaderWcs&) = delete;

  Radec Sky(double x, double y) const {
    double pixel[2] = {x + 1, y + 1}, intermediate[2], phi = 0, theta = 0, world[2];
    int status = 0;
    if (wcsp2s(wcs_, 1, 2, pixel, intermediate, &phi, &theta, world, &status) != 0) {
      throw std::runtime_error("wcslib conversion failed");
    }
    return {world[0], world[1]};
  }

 private:
  static size_t FindEnd(const std::string& bytes) {
    for (size_t at = 0; at + 80 <= bytes.size(); at += 80) {
      if (bytes.compare(at, 8, "END     ") == 0) return at + 80;
    }
    throw std::runtime_error("no END card");
  }

  std::string header_;
  int nwcs_ = 0;
  wcsprm* wcs_ = nullptr;
};

// The frame with its plate solution written as TAN-SIP of order 3 with every distortion term
// zero: the same mapping as the plain TAN solution, in the form that the program accepts from a
// header by default.
std::string WithZeroSipTerms(const std::string& fitsBytes) {
  std::vector<std::string> cards;
  size_t at = 0;
  for (; at + 80 <= fitsBytes.size(); at += 80) {
    const std::string card = fitsBytes.substr(at, 80);
    if (card.compare(0, 8, "END     ") == 0) break;
    if (card.compare(0, 8, "CTYPE1  ") == 0) {
      cards.push_back(testsupport::FitsValueCard("CTYPE1", "'RA---TAN-SIP'"));
    } else if (card.compare(0, 8, "CTYPE2  ") == 0) {
      cards.push_back(testsupport::FitsValueCard("CTYPE2", "'DEC--TAN-SIP'"));
    } else {
      cards.push_back(card);
    }
  }
  const size_t dataStart = (at / 2880 + 1) * 2880;
  for (const char* poly : {"A", "B", "AP", "BP"}) {
    cards.push_back(testsupport::FitsValueCard(std::string(poly) + "_ORDER", "3"));
    for (int p = 0; p <= 3; ++p) {
      for (int q = 0; p + q <= 3; ++q) {
        if (p + q < 2) continue;
        cards.push_back(testsupport::FitsValueCard(std::string(poly) + "_" + std::to_string(p) + "_" + std::to_string(q), "0"));
      }
    }
  }
  return testsupport::FitsHeaderBytes(cards) + fitsBytes.substr(dataStart);
}

TEST_TARGET_SETTINGS MoverSettings(const MoverPlan& plan) {
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  s.Pct_Offset_X = plan.pctX;
  s.Pct_Offset_Y = plan.pctY;
  s.Num_Tgts_X = 1;
  s.Num_Tgts_Y = 1;
  s.Target_SNR = 5.0;
  s.Target_FWHM = 3.0;
  s.Unit_Pixels_FWHM = 1;
  s.Motion_Type = 1;
  s.Pixels_X = plan.pixelsX;
  s.Pixels_Y = plan.pixelsY;
  return s;
}

SearchSetOptions FieldOptions(uint32_t seed) {
  SearchSetOptions o;
  o.width = kSize;
  o.height = kSize;
  o.frames = kFrames;
  o.spacing = kSpacing;
  o.exposure = kExposure;
  o.sky = 1000;
  o.noise = 10;
  o.seed = seed;
  o.stars = 120;
  o.startTime = kStart;
  o.plate = testsupport::PlateOptions{150.0, 20.0, 1.5};
  o.loadFrames = true;
  return o;
}

// Whole-pixel positions of a mover in frame k, as the injection draws it.
void PlannedPosition(const MoverPlan& plan, int k, int* x, int* y) {
  const double span = (kFrames - 1) * kSpacing, dt = k * kSpacing - span / 2;
  *x = static_cast<int>(plan.pctX / 100.0 * (kSize / 2.0) + kSize / 2.0 + plan.pixelsX * dt / span);
  *y = static_cast<int>(plan.pctY / 100.0 * (kSize / 2.0) + kSize / 2.0 + plan.pixelsY * dt / span);
}

bool StarsClearOfMovers(const SearchTestSet& set) {
  for (const MoverPlan& plan : kMovers) {
    for (int k = 0; k < kFrames; ++k) {
      int x = 0, y = 0;
      PlannedPosition(plan, k, &x, &y);
      for (const auto& star : set.Stars()) {
        if (std::hypot(star.x - 0.5 - x, star.y - 0.5 - y) < kStarClearance) return false;
      }
    }
  }
  return true;
}

std::string IsoTime(double t) {
  const auto whole = static_cast<time_t>(std::floor(t));
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%06.3f", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec + (t - std::floor(t)));
  return text;
}

std::string FrameName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "frame%03d.fit", k);
  return name;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The override file of the sample: the frames are already reduced and solved, so no Express steps;
// the synthetic tracker; the program closes when done.
std::string SampleOverride() {
  CAutoRunDlg dlg;
  AUTO_RUN_SETTINGS& s = dlg.GetSettings();
  s.performExpress = false;
  s.runTracker = true;
  s.closeOnFinish = true;
  s.trackerFlags = kTrackerFlagSynthetic;
  dlg.BuildConfig();
  return OverrideTemplateText(*dlg.GetConfig());
}

// The counts a stamp added to the frame: the frame's pixels less those the record kept from before
// the stamp, over the stamp's square.
double InjectedCounts(const CImgData& image, const TEST_TARGET_RECORD& record) {
  double sum = 0;
  for (int v = -kTargetStampRadius; v <= kTargetStampRadius; ++v) {
    for (int u = -kTargetStampRadius; u <= kTargetStampRadius; ++u) {
      const int px = record.x + u, py = record.y + v;
      if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight()) continue;
      const uint16_t now = image.GetPixels()[static_cast<size_t>(py) * image.GetWidth() + px];
      sum += static_cast<double>(now) - record.patch[v + kTargetStampRadius][u + kTargetStampRadius];
    }
  }
  return sum;
}

// Magnitude on the catalogue's scale (zero point 25, as the stars' G).
double CountsToMagnitude(double counts) { return 25 - 2.5 * std::log10(counts); }

nlohmann::json MoverTruth(const MoverPlan& plan, const std::vector<TEST_TARGET_LIST>& lists, size_t index,
                          const std::vector<std::string>& frames, const std::vector<CImgData*>& images) {
  const double span = (kFrames - 1) * kSpacing;
  const double vx = plan.pixelsX / span, vy = plan.pixelsY / span;  // pixels per second
  // North up, east left: +x is west (RA falls), +y is north.
  const double pa = std::fmod(std::atan2(-vx, vy) * 180 / M_PI + 360, 360);
  nlohmann::json truth = {{"name", plan.name},
                          {"pixels_per_second", {{"x", vx}, {"y", vy}}},
                          {"arcsec_per_minute", std::hypot(vx, vy) * 60 * 1.5},
                          {"position_angle_deg", pa},
                          {"frames", nlohmann::json::array()}};
  double countSum = 0;
  for (int k = 0; k < kFrames; ++k) {
    const TEST_TARGET_RECORD& record = lists[index][static_cast<size_t>(k)][0];
    int px = 0, py = 0;
    PlannedPosition(plan, k, &px, &py);
    if (record.x != px || record.y != py) throw std::runtime_error("a stamp is not where it was planned");
    const HeaderWcs wcs(frames[static_cast<size_t>(k)]);
    const Radec sky = wcs.Sky(record.x, record.y);
    const double mid = kStart + k * kSpacing + kExposure / 2;
    const double counts = InjectedCounts(*images[static_cast<size_t>(k)], record);
    countSum += counts;
    truth["frames"].push_back({{"file", FrameName(k)},
                               {"mid_exposure_utc", IsoTime(mid)},
                               {"mid_exposure_unix", mid},
                               {"x", record.x},
                               {"y", record.y},
                               {"ra_deg", sky.ra},
                               {"dec_deg", sky.dec},
                               {"counts", counts},
                               {"g_mag", CountsToMagnitude(counts)}});
  }
  truth["g_mag"] = CountsToMagnitude(countSum / kFrames);
  return truth;
}

// A Gaia EDR3 tree of 1-degree tiles for the field: every star of the field with G from its flux
// (zero point 25), BP = G + 0.45 and RP = G - 0.55; every tile that the field touches is written,
// empty where it holds no star.
void WriteCatalogTree(const fs::path& folder, const SearchTestSet& set, const std::string& firstFrame,
                      const fs::path& firstFramePath) {
  const int width = set.Options().width, height = set.Options().height;
  const HeaderWcs wcs(firstFrame);
  std::vector<std::pair<Radec, double>> stars;
  for (const auto& star : set.Stars()) {
    stars.emplace_back(wcs.Sky(star.x - 0.5, star.y - 0.5), CountsToMagnitude(star.flux));
  }
  CImgData image;
  if (!image.LoadWCSFromFile(firstFramePath.string())) throw std::runtime_error("the frame has no plate solution");
  for (int32_t cell : ListCatalogCells(*image.GetWCS(), width, height, 0, ImageCatalogAnchors(image))) {
    double ra = 0, dec = 0;
    DecodeCellId(cell, &ra, &dec);
    std::vector<GAIA_EDR3_RECORD> records;
    for (const auto& [sky, g] : stars) {
      if (sky.ra < ra || sky.ra >= ra + 1 || sky.dec < dec || sky.dec >= dec + 1) continue;
      GAIA_EDR3_RECORD r;
      r.ra = static_cast<uint32_t>(std::llround(sky.ra * 1e7));
      r.dec = static_cast<int32_t>(std::llround(sky.dec * 1e7));
      r.g = static_cast<uint16_t>(std::lround(g * 1000));
      r.bp = static_cast<uint16_t>(std::lround((g + 0.45) * 1000));
      r.rp = static_cast<uint16_t>(std::lround((g - 0.55) * 1000));
      records.push_back(r);
    }
    for (const std::string& path : DegreeTilePaths(folder.string(), ra, dec)) {
      fs::create_directories(fs::path(path).parent_path());
      if (!WriteGaiaEDR3Tile(path, records, true)) throw std::runtime_error("cannot write " + path);
    }
  }
}

const char* const kReadme = R"(# Sample dataset

`demofield/` holds twelve 16-bit FITS frames (512 x 512, BZERO 32768) of a synthetic star field,
taken 60 s apart with 30 s exposures from 2026-03-15T03:00:00 UTC. Every header carries DATE-OBS,
EXPTIME and a TAN plate solution (centre RA 150, Dec +20, 1.5 arcseconds per pixel, north up,
east left), written as TAN-SIP of order 3 with every distortion term zero. Two movers were injected as Moffat stamps (FWHM 3 pixels, about 18 sigma at the peak):

- A moves 2 pixels per frame in +x and 2 in -y (4.2 arcseconds per minute);
- B moves 2 pixels per frame in -x (3 arcseconds per minute).

`demofield_truth.json` gives, for each mover, its motion and, for every frame, the mid-exposure
time, the pixel of the stamp centre (pixel-index coordinates, pixel i centred on i; FITS pixel
i + 1), that pixel's RA and Dec through the frame's own plate solution (computed with wcslib), the
counts the stamp added to the frame and their magnitude on the catalogue's scale (`g_mag` = 25 -
2.5 log10(counts), as the stars' G); the mover's `g_mag` is that of its mean counts.
`override.txt` is the override file of an unattended run over `demofield`: no Express steps,
the synthetic tracker, exit when done.

`catalog/gaia_edr3/` is a local Gaia EDR3 catalogue tree (1-degree tiles `de_N020/ra_150` of
14-byte records with G, BP and RP) covering the field: the field's 120 stars with G = 25 -
2.5 log10(flux), BP = G + 0.45, RP = G - 0.55; the other tiles the field touches are empty.

The files were written once by `tools/make_sample_dataset` (built with the tests) from the
project's synthetic star-field generator and its test-target injection:

    cmake --build build --target make_sample_dataset && ./build/tools/make_sample_dataset samples
)";

void Generate(const fs::path& out) {
  std::unique_ptr<SearchTestSet> set;
  for (uint32_t seed = 7;; ++seed) {
    set = std::make_unique<SearchTestSet>(FieldOptions(seed));
    if (StarsClearOfMovers(*set)) break;
  }
  const std::vector<CImgData*> images = set->Images();
  std::vector<TEST_TARGET_LIST> lists(std::size(kMovers));
  const TARGET_SKY_OPTIONS sky{};
  for (size_t i = 0; i < std::size(kMovers); ++i) {
    if (!TestTarget(images, &lists[i], MoverSettings(kMovers[i]), sky, [](const std::string&) {})) {
      throw std::runtime_error("injection failed");
    }
  }
  const fs::path dataset = out / kDatasetName;
  fs::create_directories(dataset);
  std::vector<std::string> frames;
  for (int k = 0; k < kFrames; ++k) {
    const CImgData& image = *images[static_cast<size_t>(k)];
    const std::vector<uint16_t> pixels(image.GetPixels(), image.GetPixels() + static_cast<size_t>(kSize) * kSize);
    frames.push_back(WithZeroSipTerms(testsupport::FrameFitsBytes(pixels, kSize, kSize, kStart + k * kSpacing,
                                                                  kExposure, set->Options().plate)));
    WriteText(dataset / FrameName(k), frames.back());
  }
  nlohmann::json truth = {{"dataset", kDatasetName},
                          {"plate", {{"ra_deg", 150.0}, {"dec_deg", 20.0}, {"arcsec_per_pixel", 1.5}}},
                          {"movers", nlohmann::json::array()}};
  for (size_t i = 0; i < std::size(kMovers); ++i) truth["movers"].push_back(MoverTruth(kMovers[i], lists, i, frames, images));
  WriteText(out / "demofield_truth.json", truth.dump(2) + "\n");
  WriteText(out / "override.txt", SampleOverride());
  WriteCatalogTree(out / "catalog" / "gaia_edr3", *set, frames.front(), dataset / FrameName(0));
  WriteText(out / "README.md", kReadme);
}

// The test field of --field: sizes and levels of the recovery measurements.
constexpr int kFieldSize = 1024;
constexpr int kFieldFrames = 14;
constexpr int kFieldMaxFrames = 64;
constexpr double kFieldSpacing = 75;
constexpr double kFieldExposure = 60;
constexpr double kFieldSky = 800;
constexpr double kFieldNoise = 12;
constexpr double kFieldSigma = 3.0 / 2.3548;  // FWHM 3 pixels
constexpr int kFieldStars = 600;
constexpr double kFieldMinSpeed = 0.5, kFieldMaxSpeed = 4.0;  // arcseconds per minute
constexpr double kFieldMargin = 120;                          // pixels between a mover and the edges
constexpr double kFieldMaxGivenSpeed = 40;  // arcseconds per minute: a path of 460 pixels and the margins

// speed: arcseconds per minute of both movers; 0 draws each from the field's range.
SearchSetOptions TestFieldOptions(uint32_t seed, double snr, double speed, int frames, std::mt19937& random) {
  SearchSetOptions o;
  o.width = o.height = kFieldSize;
  o.frames = frames;
  o.spacing = kFieldSpacing;
  o.exposure = kFieldExposure;
  o.sky = kFieldSky;
  o.noise = kFieldNoise;
  o.seed = seed;
  o.stars = kFieldStars;
  o.starMinFlux = std::pow(10.0, 2.5);
  o.starMaxFlux = 1e5;
  o.startTime = kStart;
  o.plate = testsupport::PlateOptions{150.0, 20.0, 1.5};
  o.loadFrames = true;
  const double flux = snr * kFieldNoise * std::sqrt(4 * M_PI * kFieldSigma * kFieldSigma);
  // A given speed widens the margin by the half path and half trail of the mover, which is placed
  // at the middle of the set.
  const double halfPath = speed / 60 / o.plate.scale * ((frames - 1) * kFieldSpacing + kFieldExposure) / 2;
  std::uniform_real_distribution<double> drawnSpeed(kFieldMinSpeed, kFieldMaxSpeed), angle(0, 2 * M_PI),
      place(kFieldMargin + halfPath, kFieldSize - kFieldMargin - halfPath);
  while (o.movers.size() < 2) {
    const double drawn = drawnSpeed(random);
    const double pixelsPerSecond = (speed > 0 ? speed : drawn) / 60 / o.plate.scale, a = angle(random);
    testsupport::MovingSource m{place(random), place(random), pixelsPerSecond * std::cos(a),
                                pixelsPerSecond * std::sin(a), flux, kFieldSigma, true};
    // Movers at least 100 pixels apart, so that each is found on its own.
    if (!o.movers.empty() && std::hypot(m.x - o.movers[0].x, m.y - o.movers[0].y) < 100) continue;
    o.movers.push_back(m);
  }
  return o;
}

// Per mover its motion and its pixel (pixel-index) and RA/Dec at every frame's mid-exposure, and
// the stars (pixel-index position and counts), for the distance of a missed mover to its stars.
nlohmann::json TestFieldTruth(const SearchTestSet& set, double snr, const std::vector<std::string>& frames) {
  const SearchSetOptions& o = set.Options();
  nlohmann::json truth = {{"snr", snr}, {"seed", o.seed}, {"movers", nlohmann::json::array()},
                          {"stars", nlohmann::json::array()}};
  for (const testsupport::MovingSource& m : o.movers) {
    const double pa = std::fmod(std::atan2(-m.vx, m.vy) * 180 / M_PI + 360, 360);
    nlohmann::json mover = {{"pixels_per_second", {{"x", m.vx}, {"y", m.vy}}},
                            {"arcsec_per_minute", std::hypot(m.vx, m.vy) * 60 * o.plate.scale},
                            {"position_angle_deg", pa},
                            {"flux", m.flux},
                            {"frames", nlohmann::json::array()}};
    for (int k = 0; k < o.frames; ++k) {
      double x = 0, y = 0;
      set.MoverPosition(m, k, &x, &y);
      const Radec sky = HeaderWcs(frames[static_cast<size_t>(k)]).Sky(x, y);
      mover["frames"].push_back(
          {{"mid_exposure_unix", set.MidTime(k)}, {"x", x}, {"y", y}, {"ra_deg", sky.ra}, {"dec_deg", sky.dec}});
    }
    truth["movers"].push_back(mover);
  }
  for (const auto& star : set.Stars()) truth["stars"].push_back({star.x - 0.5, star.y - 0.5, star.flux});
  return truth;
}

void GenerateTestField(uint32_t seed, double snr, double speed, int frameCount, const fs::path& out) {
  std::mt19937 random(seed);
  const SearchTestSet set(TestFieldOptions(seed, snr, speed, frameCount, random));
  const fs::path field = out / "field";
  fs::create_directories(field);
  std::vector<std::string> frames;
  const std::vector<CImgData*> images = set.Images();
  for (int k = 0; k < frameCount; ++k) {
    const CImgData& image = *images[static_cast<size_t>(k)];
    const size_t count = static_cast<size_t>(kFieldSize) * kFieldSize;
    const std::vector<uint16_t> pixels(image.GetPixels(), image.GetPixels() + count);
    frames.push_back(testsupport::FrameFitsBytes(pixels, kFieldSize, kFieldSize, set.Options().startTime +
                                                 k * kFieldSpacing, kFieldExposure, set.Options().plate));
    WriteText(field / FrameName(k), frames.back());
  }
  WriteText(out / "field_truth.json", TestFieldTruth(set, snr, frames).dump(1) + "\n");
  WriteCatalogTree(out / "catalog" / "gaia_edr3", set, frames.front(), field / FrameName(0));
}

}  // namespace

int main(int argc, char** argv) {
  const bool field = argc >= 5 && argc <= 7 && std::string(argv[1]) == "--field";
  if (argc != 2 && !field) {
    std::fprintf(stderr,
                 "usage: make_sample_dataset OUTPUT_FOLDER\n"
                 "       make_sample_dataset --field SEED SNR OUTPUT_FOLDER [SPEED [FRAMES]]\n");
    return 2;
  }
  platform::MarkMainThread();
  try {
    if (field) {
      const double speed = argc >= 6 ? std::stod(argv[5]) : 0;
      const int frames = argc == 7 ? std::stoi(argv[6]) : kFieldFrames;
      // The path of a mover at the middle of the image must fit inside its margins.
      if (argc >= 6 && !(speed > 0 && speed <= kFieldMaxGivenSpeed)) {
        std::fprintf(stderr, "make_sample_dataset: SPEED must be above 0 and at most %.0f arcsec/min\n",
                     kFieldMaxGivenSpeed);
        return 2;
      }
      if (frames < 2 || frames > kFieldMaxFrames) {
        std::fprintf(stderr, "make_sample_dataset: FRAMES must be 2 to %i\n", kFieldMaxFrames);
        return 2;
      }
      GenerateTestField(static_cast<uint32_t>(std::stoul(argv[2])), std::stod(argv[3]), speed, frames, argv[4]);
    } else {
      Generate(argv[1]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sample_dataset: %s\n", e.what());
    return 1;
  }
  return 0;
}
