// The least-squares element fitter in a closed loop through the program's own propagation and
// reduction: observations made from a TLE are fitted from a perturbed copy; circular equatorial
// elements, a decaying TLE and observations across right ascension 0 h.
#include "satellites/tle_least_squares_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "satellites/tle_writer.h"
#include "support/angles.h"

namespace tle_least_squares_fit_test {

using testsupport::kDeg;

const char* const kIss1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const char* const kIss2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
// Station 4171's site (degrees, metres).
constexpr double kLatitude = 52.8344, kLongitude = 6.3785, kHeight = 10.0;

TLE_RECORD Iss() {
  TLE_RECORD tle{};
  EXPECT_EQ(ParseTLE(kIss1, kIss2, &tle), 0);
  return tle;
}

// Observations of `truth` from station 4171 at the UTC times, with the right ascension moved by
// raOffset degrees (kept in 0..360).
struct Observations {
  std::vector<TLE_FIT_OBS> records;
  std::vector<double> sites;
  int Count() const { return static_cast<int>(records.size()); }
};

Observations Observe(const TLE_RECORD& truth, const std::vector<double>& unixTimes, double raOffset = 0) {
  Observations o;
  for (double t : unixTimes) {
    TLE_FIT_OBS obs{};
    UnixTimeToJD(&obs.julianDate, t);
    double site[3];
    double latitude = kLatitude, longitude = kLongitude, height = kHeight;
    SITE_PAIR pair{};
    ComputeSiteVectors(&latitude, &longitude, &height, 1, &obs.julianDate, site, &pair);
    double ra = 0, dec = 0;
    EXPECT_TRUE(ComputeTLEDirection(truth, site, obs.julianDate, &ra, &dec));
    obs.rightAscension = std::fmod(ra / kDeg + raOffset + 360.0, 360.0);
    obs.declination = dec / kDeg;
    std::snprintf(obs.text, sizeof obs.text, "obs %.0f", t);
    o.records.push_back(obs);
    o.sites.insert(o.sites.end(), site, site + 3);
  }
  return o;
}

// Twelve times over three minutes of each of three passes over station 4171 one revolution
// apart, which fix the small eccentricity and its perigee as well.
std::vector<double> ThreePasses() {
  std::vector<double> times;
  for (double pass : {1604794380.0, 1604800140.0, 1604805960.0})
    for (int k = 0; k < 12; ++k) times.push_back(pass + 15.0 * k);
  return times;
}

struct FitOutcome {
  bool ok = false;
  double eccentricity = 0, revsPerDay = 0, rms = 0;
  std::vector<std::string> lines;
};

FitOutcome Fit(TLE_RECORD* tle, std::string* line2, const Observations& o, int iterations = 100) {
  FitOutcome r;
  const TLEFitLineSink sink = [&r](int64_t flag, const std::string& text) {
    r.lines.push_back(std::to_string(flag) + ":" + text);
  };
  r.ok = FitTLELeastSquares(sink, tle, line2, o.sites.data(), 1e-5, o.records.data(), o.Count(), iterations,
                            &r.eccentricity, &r.revsPerDay, &r.rms);
  return r;
}

TEST(TLELeastSquaresFitTest, PerturbedTLEFitsBackBelowTheGoal) {
  const TLE_RECORD truth = Iss();
  const Observations o = Observe(truth, ThreePasses());
  EXPECT_LT(ComputeTLERMSE(truth, o.Count(), o.records.data(), o.sites.data()), 1e-9);

  TLE_RECORD tle = truth;
  tle.inclination += 0.05 * kDeg;
  tle.node += 0.05 * kDeg;
  tle.mean_anomaly += 0.3 * kDeg;
  const double start = ComputeTLERMSE(tle, o.Count(), o.records.data(), o.sites.data());
  EXPECT_GT(start, 0.05);
  std::string line2 = kIss2;
  const FitOutcome r = Fit(&tle, &line2, o);
  ASSERT_TRUE(r.ok);
  EXPECT_LT(r.rms, 1e-5);
  EXPECT_NEAR(ComputeTLERMSE(tle, o.Count(), o.records.data(), o.sites.data()), r.rms, 1e-12);
  EXPECT_NEAR(tle.inclination, truth.inclination, 1e-4 * kDeg);
  EXPECT_NEAR(tle.node, truth.node, 1e-4 * kDeg);
  EXPECT_EQ(r.eccentricity, tle.eccentricity);
  EXPECT_NEAR(r.revsPerDay, 15.49392855, 1e-5);
  // Fields other than the elements stay; line 2 is rewritten for the best TLE, keeping columns 1-8.
  EXPECT_EQ(tle.epoch, truth.epoch);
  EXPECT_EQ(tle.bstar, truth.bstar);
  ASSERT_EQ(line2.size(), 69u);
  EXPECT_EQ(line2.substr(0, 8), "2 25544 ");
  TLE_RECORD reread{};
  EXPECT_EQ(ParseTLE(kIss1, line2, &reread), 0);
  EXPECT_NEAR(reread.inclination, tle.inclination, 0.00006 * kDeg);
  // One RMSE line per iteration, then the best.
  ASSERT_GE(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[r.lines.size() - 2], "0:------ Best RMSE ------");
  char best[200];
  std::snprintf(best, sizeof best, "0:RMSE=[%f] degrees...Line2=[%s]", r.rms, line2.c_str());
  EXPECT_EQ(r.lines.back(), best);
}

TEST(TLELeastSquaresFitTest, CircularEquatorialElementsGiveNumbers) {
  TLE_RECORD start = Iss();
  start.inclination = 0;
  start.eccentricity = 0;
  TLE_RECORD truth = start;
  truth.mean_anomaly += 0.1 * kDeg;
  const Observations o = Observe(truth, ThreePasses());
  TLE_RECORD tle = start;
  std::string line2 = kIss2;
  const double before = ComputeTLERMSE(tle, o.Count(), o.records.data(), o.sites.data());
  const FitOutcome r = Fit(&tle, &line2, o);
  EXPECT_TRUE(r.ok);
  for (double v : {r.rms, r.eccentricity, r.revsPerDay, tle.inclination, tle.node, tle.eccentricity,
                   tle.arg_perigee, tle.mean_anomaly, tle.mean_motion})
    EXPECT_FALSE(std::isnan(v));
  EXPECT_LT(r.rms, before / 10);
  EXPECT_EQ(line2.find("nan"), std::string::npos) << line2;
}

TEST(TLELeastSquaresFitTest, DecayingTLEFailsWithTheStartingTLE) {
  TLE_RECORD start = Iss();
  start.bstar = 0.5;  // decays within days
  std::vector<double> times;
  for (int k = 0; k < 6; ++k) times.push_back(1604790000.0 + 30 * 86400.0 + 60.0 * k);
  Observations o = Observe(Iss(), times);
  double ra = 0, dec = 0;
  ASSERT_FALSE(ComputeTLEDirection(start, o.sites.data(), o.records[0].julianDate, &ra, &dec));
  EXPECT_EQ(ComputeTLERMSE(start, o.Count(), o.records.data(), o.sites.data()), kTLEFitFailedRMSE);

  TLE_RECORD tle = start;
  std::string line2 = kIss2;
  const FitOutcome r = Fit(&tle, &line2, o);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.rms, kTLEFitFailedRMSE);
  EXPECT_EQ(std::memcmp(&tle, &start, sizeof tle), 0);
  std::string expected = kIss2;
  WriteTLE(start, &expected);
  EXPECT_EQ(line2, expected);
}

TEST(TLELeastSquaresFitTest, ZeroIterationsKeepTheStartingTLE) {
  const TLE_RECORD truth = Iss();
  const Observations o = Observe(truth, ThreePasses());
  TLE_RECORD tle = truth;
  tle.mean_anomaly += 0.3 * kDeg;
  const TLE_RECORD start = tle;
  std::string line2 = kIss2;
  const FitOutcome r = Fit(&tle, &line2, o, 0);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(std::memcmp(&tle, &start, sizeof tle), 0);
  EXPECT_EQ(r.rms, ComputeTLERMSE(start, o.Count(), o.records.data(), o.sites.data()));
}

TEST(TLELeastSquaresFitTest, ResidualsAcrossRightAscensionZeroStaySmall) {
  const TLE_RECORD truth = Iss();
  // The first time the satellite's right ascension seen from the site passes from 359° to 0°.
  double crossing = 0;
  double previousRa = -1;
  for (double t = 1604790000.0; t < 1604790000.0 + 2 * 86400.0 && crossing == 0; t += 5.0) {
    const Observations one = Observe(truth, {t});
    const double ra = one.records[0].rightAscension;
    if (previousRa > 350 && ra < 10) crossing = t;
    previousRa = ra;
  }
  ASSERT_NE(crossing, 0);
  std::vector<double> times;
  for (int k = -3; k < 3; ++k) times.push_back(crossing + 4.0 * k);
  // Observed one arcsecond east of the computed direction.
  const Observations o = Observe(truth, times, 1.0 / 3600);
  bool below = false, above = false;
  for (const TLE_FIT_OBS& obs : o.records) (obs.rightAscension > 180 ? above : below) = true;
  ASSERT_TRUE(below && above);

  std::vector<std::string> lines;
  const double rms = ComputeTLERMSE([&](int64_t flag, const std::string& text) {
    EXPECT_EQ(flag, 1);
    lines.push_back(text);
  }, truth, o.Count(), o.records.data(), o.sites.data());
  EXPECT_LT(rms, 1.0 / 3600);
  ASSERT_EQ(lines.size(), 6u);
  for (const std::string& line : lines) {
    int number = 0;
    double raResidual = 0, decResidual = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d, %lf, %lf,", &number, &raResidual, &decResidual), 3) << line;
    EXPECT_NEAR(raResidual, 1.0, 0.01) << line;
    EXPECT_NEAR(decResidual, 0.0, 0.01) << line;
  }
  EXPECT_EQ(lines[0].substr(0, 5), "001, ");
  EXPECT_NE(lines[0].find("   [obs "), std::string::npos);

  // The fit starts a little off and ends near the offset, not thrown by the wrap.
  TLE_RECORD tle = truth;
  tle.mean_anomaly += 0.01 * kDeg;
  std::string line2 = kIss2;
  const FitOutcome r = Fit(&tle, &line2, o);
  EXPECT_TRUE(r.ok);
  EXPECT_LT(r.rms, 1.0 / 3600);
}

// A window logic that records the lines it is sent.
class LineRecorder : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    lines.push_back(std::to_string(code) + "/" + std::to_string(wParam) + "/" + TakeMessageText(lParam).get());
  }
  std::vector<std::string> lines;
};

TEST(TLELeastSquaresFitTest, WindowSinkSendsEachLineUntilTheWindowCloses) {
  auto window = std::make_unique<LineRecorder>();
  LineRecorder* recorder = window.get();
  const TLEFitLineSink sink = TLEFitWindowSink(WndHandle(recorder), 32793);
  const TLE_RECORD truth = Iss();
  const Observations o = Observe(truth, {1604800140.0, 1604800155.0});
  ComputeTLERMSE(sink, truth, o.Count(), o.records.data(), o.sites.data());
  sink(0, "RMSE=[0.000000]...Line2=[x]");
  ASSERT_EQ(recorder->lines.size(), 3u);
  EXPECT_EQ(recorder->lines[0].substr(0, 14), "32793/1/001,  ");
  EXPECT_EQ(recorder->lines[2], "32793/0/RMSE=[0.000000]...Line2=[x]");
  window.reset();
  sink(0, "dropped");  // the window has gone: nothing is delivered
}

TEST(TLELeastSquaresFitTest, LimitedCorrectionsKeepTheirDirection) {
  struct Case {
    double x;
    int iteration;
    double correction;
    double expected;  // with factor 0.5
  };
  const Case cases[] = {
      {-0.01, 0, 20.0, -0.01 + 0.5 * 0.001},     // q 2000 in iteration 0: 0.1 |x|
      {-0.01, 0, 5.0, -0.01 + 0.5 * 5.0},        // q 500 passes in iteration 0
      {-0.01, 1, 5.0, -0.01 + 0.5 * 0.003},      // q 500: 0.3 |x|
      {0.01, 1, -1.5, 0.01 - 0.5 * 0.007},       // q 150: 0.7 |x|
      {0.01, 3, -0.5, 0.01 - 0.5 * 0.009},       // q 50: 0.9 |x|
      {0.01, 3, 0.05, 0.01 + 0.5 * 0.05},        // q 5 passes
      {0.0, 2, 1e-3, 0.0},                       // an element of 0 cannot grow by a share of itself
  };
  for (const Case& c : cases) {
    double x = c.x;
    ApplyLimitedCorrection(&x, c.iteration, c.correction, 0.5);
    EXPECT_NEAR(x, c.expected, 1e-15) << c.x << " " << c.iteration << " " << c.correction;
  }
}

}  // namespace tle_least_squares_fit_test
