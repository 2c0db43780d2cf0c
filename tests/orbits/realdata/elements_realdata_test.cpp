// Real element files through the store: every line parsed, fields checked by column against the
// files, and the store's positions checked against libnova's two-body motion and against JPL
// Horizons' perturbed ephemeris of (1) Ceres.
#include <gtest/gtest.h>

#include <erfa.h>
#include <libnova/elliptic_motion.h>
#include <libnova/hyperbolic_motion.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <erfa.h>
#include <erfam.h>

#include "calculators/packed_designation.h"
#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/message_codes.h"
#include "core/solar_position.h"
#include "core/time_utils.h"
#include "core/wnd.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/mpcorb.h"
#include "orbits/object_position.h"
#include "platform/main_thread.h"
#include "support/horizons_table.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// TT - UTC in days at a UTC Julian date, from ERFA's leap seconds.
double TTMinusUTCDays(double jdUtc) {
  int y = 0, m = 0, d = 0;
  double fd = 0, taiMinusUtc = 0;
  EXPECT_EQ(eraJd2cal(jdUtc, 0.0, &y, &m, &d, &fd), 0);
  EXPECT_GE(eraDat(y, m, d, fd, &taiMinusUtc), 0);
  return (taiMinusUtc + 32.184) / 86400.0;
}

constexpr double kRad = M_PI / 180.0;
constexpr double kGaussDegrees = 0.01720209895 / kRad;

std::filesystem::path ElementFile(const char* name) { return testsupport::SharedDataDir() / "elements" / name; }

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  const size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Loads the given files as the store's asteroid and comet texts (a forced load parses them).
class RealElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SharedDataDir().empty()) GTEST_SKIP() << "shared data folder not found";
    platform::MarkMainThread();
  }
  void LoadStore(const char* asteroids, const char* comets) {
    std::filesystem::copy_file(ElementFile(asteroids), appData_.File("MPCORB.DAT"));
    if (comets) std::filesystem::copy_file(ElementFile(comets), appData_.File("ELEMENTS.COMET"));
    ASSERT_TRUE(store_.LoadFile(true));
  }
  // The first record whose name begins with nameStart (and whose number is number, when given).
  OBJ_KNOWN& Find(const std::string& nameStart, const char* number = nullptr) {
    for (OBJ_KNOWN& r : store_.GetElements()) {
      if (std::string(r.name).rfind(nameStart, 0) == 0 && (!number || std::string(r.number) == number)) return r;
    }
    ADD_FAILURE() << nameStart << " not loaded";
    return store_.GetElements().front();
  }

  testsupport::ScopedAppData appData_;
  MPCORB store_;
};

// The place libnova's heliocentric J2000 position gives with the Sun of the solar position
// algorithm at the same moment (longitude of date turned back to J2000 like the model does).
void LibnovaPlace(const ln_rect_posn& body, double jd, double* ra, double* dec) {
  int y = 0, m = 0, d = 0;
  double fd = 0;
  eraJd2cal(jd, 0.0, &y, &m, &d, &fd);
  double r = 0, theta = 0;
  SunPositionSPA(y, m, d, &r, &theta, nullptr, fd * 24.0, nullptr);
  const double lon = (theta - 0.0000382394 * (jd - 2451543.5)) * kRad;
  const double eps = eraObl80(ERFA_DJ00, 0.0);
  double v[3] = {body.X + r * std::cos(lon), body.Y + r * std::sin(lon) * std::cos(eps),
                 body.Z + r * std::sin(lon) * std::sin(eps)};
  double a = 0, b = 0;
  eraC2s(v, &a, &b);
  *ra = eraAnp(a) / kRad;
  *dec = b / kRad;
}

// The store's place of the record at jd (UTC).
void StorePlace(OBJ_KNOWN record, double jd, double* ra, double* dec) {
  int y = 0, m = 0, d = 0;
  double fd = 0;
  eraJd2cal(jd, 0.0, &y, &m, &d, &fd);
  double r = 0, theta = 0;
  SunPositionSPA(y, m, d, &r, &theta, nullptr, fd * 24.0, nullptr);
  bool ok = false;
  ComputeObjectPosition(record, y, m, d, ra, dec, fd * 24.0, r, theta, nullptr, &ok);
  EXPECT_TRUE(ok) << record.name;
}

using testsupport::HorizonsRow;
using testsupport::ReadHorizonsTable;
constexpr auto Number = testsupport::HorizonsNumber;

double Arcsec(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * kRad, dec1 * kRad, ra2 * kRad, dec2 * kRad) / kRad * 3600.0;
}

double EpochJd(const OBJ_KNOWN& r) {
  double jd = 0;
  CalendarToJD(r.epoch_year, r.epoch_month, r.epoch_day, 0, 0, &jd, 0.0);
  return jd;
}

}  // namespace

TEST_F(RealElementsTest, AsteroidFilesParseFieldByField) {
  struct File {
    const char* name;
    size_t lines;
    double keplerTolerance;  // relative; n is printed with too few digits for distant objects
  };
  for (const File f : {File{"MPC_NEA_K1972_excerpt.txt", 189, 1e-7}, File{"MPC_Distant_K194R_excerpt.txt", 110, 2e-5},
                       File{"skyfield_MPCORB.excerpt.DAT", 4, 1e-7}}) {
    MPCORB store;
    testsupport::ScopedAppData appData;
    std::filesystem::copy_file(ElementFile(f.name), appData.File("MPCORB.DAT"));
    ASSERT_TRUE(store.LoadFile(true)) << f.name;
    ASSERT_EQ(static_cast<size_t>(store.CountElements(kElementsSourceAsteroid)), f.lines) << f.name;
    std::ifstream in(ElementFile(f.name));
    auto record = store.GetElements().begin();
    for (std::string line; std::getline(in, line); ++record) {
      // The packed designation and number are those of the line's columns 1-7 and 167-174.
      EXPECT_EQ(std::string(record->designation), line.substr(0, 7));
      EXPECT_EQ(std::string(record->number), line.substr(166, 8));
      EXPECT_NEAR(record->n, kGaussDegrees / std::pow(record->a, 1.5), f.keplerTolerance * record->n)
          << line.substr(166, 28);
      const std::string number = Trim(line.substr(166, 8));
      if (number.size() > 2 && number.front() == '(') {
        char unpacked[16];
        UnpackNumber(line.substr(0, 5).c_str(), unpacked, sizeof unpacked);
        EXPECT_EQ("(" + std::string(unpacked) + ")", number);
      }
    }
  }
}

TEST_F(RealElementsTest, SelectedAsteroidAndCometFields) {
  LoadStore("MPC_NEA_K1972_excerpt.txt", "CometEls_excerpt_2021-10-16.txt");
  EXPECT_EQ(store_.CountElements(kElementsSourceAsteroid), 189);
  EXPECT_EQ(store_.CountElements(kElementsSourceComet), 222);  // the 162-character line too

  // 00433   11.16  0.46 K1972  84.17190  178.83549  304.30424   10.82858  0.2227385  0.55973997   1.4581823
  const OBJ_KNOWN& eros = Find("Eros");
  EXPECT_STREQ(eros.designation, "00433  ");
  EXPECT_STREQ(eros.number, "   (433)");
  EXPECT_FLOAT_EQ(eros.H, 11.16f);
  EXPECT_FLOAT_EQ(eros.G, 0.46f);
  EXPECT_EQ(eros.epoch_year, 2019);
  EXPECT_EQ(eros.epoch_month, 7);
  EXPECT_EQ(eros.epoch_day, 2);
  EXPECT_DOUBLE_EQ(eros.M, 84.17190);
  EXPECT_DOUBLE_EQ(eros.w, 178.83549);
  EXPECT_DOUBLE_EQ(eros.node, 304.30424);
  EXPECT_DOUBLE_EQ(eros.i, 10.82858);
  EXPECT_DOUBLE_EQ(eros.e, 0.2227385);
  EXPECT_DOUBLE_EQ(eros.n, 0.55973997);
  EXPECT_DOUBLE_EQ(eros.a, 1.4581823);
  EXPECT_FLOAT_EQ(Find("Alinda").G, -0.12f);

  struct Comet {
    const char* name;
    const char* number;
    int perihelionYear, perihelionMonth, perihelionDay;
    double hours, q, e;
    int epochYear, epochMonth, epochDay;
  };
  const Comet comets[] = {
      // 0001P         1986 02  9.1002  0.603730  0.966221 ... 20211016
      {"Halley", "1P", 1986, 2, 9, 0.1002 * 24, 0.603730, 0.966221, 2021, 10, 16},
      {"Harrington", "51P-A", 2022, 10, 3, 0.9475 * 24, 1.692760, 0.543479, 2021, 10, 16},
      {"Ikeya-Murakami", "332P-H", 2021, 8, 18, 0.6897 * 24, 1.577077, 0.489501, 2021, 10, 16},
      {"Borisov", "2I", 2019, 12, 8, 0.5549 * 24, 2.006548, 3.356636, 2019, 12, 23},
      {"C/1995 O1 (Hale-Bopp)", "", 1997, 3, 29, 0.7452 * 24, 0.896229, 0.994962, 2021, 10, 16},
      // Blank epoch columns: the perihelion day.
      {"C/2018 F3 (Johnson)", "", 2017, 8, 15, 0.2313 * 24, 2.483172, 1.0, 2017, 8, 15},
      // The short line.
      {"P/2013 R3-A (Catalina-PANSTARRS)", "", 2024, 3, 19, 0.7453 * 24, 2.198005, 0.275348, 2021, 10, 16},
  };
  for (const Comet& c : comets) {
    const OBJ_KNOWN& r = Find(c.name, c.number);
    EXPECT_STREQ(r.name, c.name);
    EXPECT_STREQ(r.number, c.number) << c.name;
    EXPECT_STREQ(r.designation, "") << c.name;
    EXPECT_EQ(r.perihelion_year, c.perihelionYear) << c.name;
    EXPECT_EQ(r.perihelion_month, c.perihelionMonth) << c.name;
    EXPECT_EQ(r.perihelion_day, c.perihelionDay) << c.name;
    EXPECT_NEAR(r.perihelion_hours, c.hours, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(r.q, c.q) << c.name;
    EXPECT_DOUBLE_EQ(r.e, c.e) << c.name;
    EXPECT_EQ(r.epoch_year, c.epochYear) << c.name;
    EXPECT_EQ(r.epoch_month, c.epochMonth) << c.name;
    EXPECT_EQ(r.epoch_day, c.epochDay) << c.name;
    EXPECT_DOUBLE_EQ(r.epoch_jd, EpochJd(r)) << c.name;
  }
}

TEST_F(RealElementsTest, PositionsAgreeWithLibnovaTwoBodyMotion) {
  LoadStore("skyfield_MPCORB.excerpt.DAT", "skyfield_CometEls.txt");
  struct Case {
    const char* name;
    std::function<void(const OBJ_KNOWN&, double jd, ln_rect_posn*)> reference;
    double tolerance;  // arcseconds
  };
  const auto ellipse = [](const OBJ_KNOWN& r, double jd, ln_rect_posn* p) {
    ln_ell_orbit orbit{r.a, r.e, r.i, r.w, r.node, r.n, EpochJd(r) - r.M / r.n};
    ln_get_ell_helio_rect_posn(&orbit, jd, p);
  };
  const auto perihelionJd = [](const OBJ_KNOWN& r) {
    double jd = 0;
    CalendarToJD(r.perihelion_year, r.perihelion_month, r.perihelion_day, 0, 0, &jd, 0.0);
    return jd + r.perihelion_hours / 24.0;
  };
  const auto comet = [&](const OBJ_KNOWN& r, double jd, ln_rect_posn* p) {
    if (r.e > 1.0) {
      ln_hyp_orbit orbit{r.q, r.e, r.i, r.w, r.node, perihelionJd(r)};
      ln_get_hyp_helio_rect_posn(&orbit, jd, p);
      return;
    }
    const double a = r.q / (1.0 - r.e);
    ln_ell_orbit orbit{a, r.e, r.i, r.w, r.node, kGaussDegrees / std::pow(a, 1.5), perihelionJd(r)};
    ln_get_ell_helio_rect_posn(&orbit, jd, p);
  };
  const Case cases[] = {
      {"Ceres", ellipse, 1.0},              // elliptic, e 0.078
      {"C/2020 F3 (NEOWISE)", comet, 1.0},  // near-parabolic, e 0.999191, 20 days from perihelion
      // Near-parabolic, e 0.994936, 23 years after perihelion at 44 AU: the three-term series of
      // near-parabolic orbits lags an exact Kepler solution there by 6.4 to 6.5 arcseconds in true
      // anomaly (computed separately), which the place shows almost unchanged.
      {"C/1995 O1 (Hale-Bopp)", comet, 8.0},
  };
  for (const Case& c : cases) {
    const OBJ_KNOWN& record = Find(c.name);
    for (double days = -30; days <= 30; days += 7.5) {
      const double jd = EpochJd(record) + days;
      double ra = 0, dec = 0, refRa = 0, refDec = 0;
      StorePlace(record, jd, &ra, &dec);
      ln_rect_posn body{};
      // The elements' epoch and perihelion time are TT; the store is asked for a UTC moment.
      c.reference(record, jd + TTMinusUTCDays(jd), &body);
      LibnovaPlace(body, jd, &refRa, &refDec);
      EXPECT_LT(Arcsec(ra, dec, refRa, refDec), c.tolerance) << c.name << " " << days;
    }
  }

  // Hyperbolic: 2I/Borisov from the comet excerpt, e 3.36.
  testsupport::ScopedAppData appData;
  MPCORB store;
  std::filesystem::copy_file(ElementFile("CometEls_excerpt_2021-10-16.txt"), appData.File("ELEMENTS.COMET"));
  std::ofstream(appData.File("MPCORB.DAT")).close();  // the comets load after the asteroids
  ASSERT_TRUE(store.LoadFile(true));
  int hyperbolic = 0;
  for (const OBJ_KNOWN& record : store.GetElements()) {
    if (std::string(record.name) != "Borisov") continue;
    ++hyperbolic;
    for (double days = -30; days <= 30; days += 7.5) {
      const double jd = EpochJd(record) + days;
      double ra = 0, dec = 0, refRa = 0, refDec = 0;
      StorePlace(record, jd, &ra, &dec);
      ln_rect_posn body{};
      comet(record, jd + TTMinusUTCDays(jd), &body);
      LibnovaPlace(body, jd, &refRa, &refDec);
      EXPECT_LT(Arcsec(ra, dec, refRa, refDec), 1.0) << "2I " << days;
    }
  }
  EXPECT_EQ(hyperbolic, 1);
}

TEST_F(RealElementsTest, CeresFromItsElementLineAgainstHorizons) {
  LoadStore("skyfield_MPCORB.excerpt.DAT", nullptr);
  const OBJ_KNOWN& ceres = Find("Ceres");
  const auto rows = ReadHorizonsTable("ceres_ephemerides_range.txt");
  ASSERT_EQ(rows.size(), 4u);
  // The line's elements (epoch 2020-05-31) carried two-body to 2022-06-10 give a mean longitude
  // node + w + M of 475.1094 degrees; Horizons' osculating elements of that date (the elements
  // reply) give 475.2746: perturbed motion has moved Ceres 0.165 degrees (595 arcseconds) ahead
  // in two years. Seen from the Earth at 3.6 AU that is about 430 arcseconds, and growing;
  // Horizons' places also hold about 12 arcseconds of light time that the model leaves out.
  for (const auto& row : rows) {
    double ra = 0, dec = 0;
    StorePlace(ceres, Number(row, "Date_________JDUT"), &ra, &dec);
    const double sep = Arcsec(ra, dec, Number(row, "R.A._(ICRF)"), Number(row, "DEC_(ICRF)"));
    EXPECT_LT(sep, 420.0) << Number(row, "Date_________JDUT");
    EXPECT_GT(sep, 60.0) << "two-body motion cannot follow the perturbed ephemeris this closely";
  }
}

TEST_F(RealElementsTest, CeresIsTheKnownObjectInItsField) {
  LoadStore("skyfield_MPCORB.excerpt.DAT", nullptr);
  const auto rows = ReadHorizonsTable("ceres_ephemerides_range.txt");
  ASSERT_FALSE(rows.empty());
  const auto& row = rows.front();  // 2022-06-10 00:00 UT

  SetProcessArguments({"norvex"});
  auto core = std::make_unique<CAppCore>();
  // A one-degree image centred on Horizons' place of Ceres.
  CImgData image;
  WCS_SOLUTION wcs;
  WcsClear(&wcs);
  wcs.kind = WCS_KIND_LINEAR;
  wcs.CRPIX1 = wcs.CRPIX2 = 1800.0;
  wcs.CRVAL1 = Number(row, "R.A._(ICRF)");
  wcs.CRVAL2 = Number(row, "DEC_(ICRF)");
  wcs.CD1_1 = -1.0 / 3600.0;
  wcs.CD2_2 = 1.0 / 3600.0;
  WcsInvertCD(&wcs);
  image.SetSize(3600, 3600);
  image.CopyWCS(wcs);
  image.SetWCSValid(true);
  core->SetImages({&image});

  // Takes the records with a position out of the finished job.
  struct Owner : CWnd {
    void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
      if (code != MSG_MPCORB_LOADED || lParam != 3) return;
      auto* job = reinterpret_cast<OBJ_KNOWN_JOB*>(static_cast<intptr_t>(wParam));
      ResultsToObjKnownVector(job->results, &found);
    }
    std::vector<std::unique_ptr<OBJ_KNOWN>> found;
  } owner;
  auto& found = owner.found;
  auto job = std::make_unique<OBJ_KNOWN_JOB>();
  job->owner = &owner;
  job->field_image = &image;
  double t = 0;
  JDToUnixTime(&t, Number(row, "Date_________JDUT"));
  job->first_time = job->last_time = t - 150.0;
  job->first_exposure = job->last_exposure = 300.0;
  ASSERT_TRUE(store_.BeginComputePositions(job));
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !store_.IsComputing(); }, 60));
  core->SetImages({});
  core.reset();
  SetProcessArguments(std::vector<std::string>{});

  // Pallas, Juno and Vesta lie far from this field.
  ASSERT_EQ(found.size(), 1u);
  const OBJ_KNOWN& ceres = *found[0];
  EXPECT_STREQ(ceres.name, "Ceres              ");
  // Horizons' rates: 64.317 arcsec/h in RA cos Dec, -1.855 in Dec: 1.0724 arcsec/min toward 91.65
  // degrees. Two-body rates from the old elements follow them to a few per cent.
  const double raRate = Number(row, "dRA*cosD"), decRate = Number(row, "d(DEC)/dt");
  EXPECT_NEAR(ceres.speed, std::hypot(raRate, decRate) / 60.0, 0.03);
  EXPECT_NEAR(ceres.pa, std::atan2(raRate, decRate) / kRad, 1.0);
  // The line's H 3.4 and G 0.15 against Horizons' 3.33 and 0.12 at the phase angle of 8.39
  // degrees make 0.048 magnitudes (computed separately); the model's distances differ by a few
  // thousandths.
  EXPECT_NEAR(ceres.mag - Number(row, "APmag"), 0.048, 0.01);
}
