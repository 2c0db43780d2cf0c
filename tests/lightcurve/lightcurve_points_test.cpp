// The plotted points of the photometry sets: magnitude kinds and offsets, time bases, the point
// selection handed over once, the band facts, the extents, the object label and the fitted model
// stored into the points and subtracted from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lightcurve/curve_extents.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/lightcurve_legend.h"
#include "lightcurve/lightcurve_point_builder.h"
#include "lightcurve/phased_fourier_fit.h"
#include "lightcurve/photometry_object_label.h"
#include "support/photometry_test_sets.h"

namespace {

using testsupport::AddTestSet;

// The arguments of one AddEntry call, in the order of its parameters, because the recorder fills
// the struct by position. The set is not owned, and a value-initialised entry has a null set.
struct LegendEntry {
  PHOTOMETRY_SET* set;
  int32_t key, number;
  double firstJd, lastJd;
};

// Stands in for the drawn legend. Clearing both empties the list and counts the call, so a test
// can tell that old rows went and that they were cleared just once.
class RecordingLegend : public LightcurveLegend {
 public:
  void ClearEntries() override {
    entries.clear();
    ++clears;
  }
  void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) override {
    entries.push_back({set, curveKey, setNumber, firstJd, lastJd});
  }
  std::vector<LegendEntry> entries;
  int clears = 0;
};

// One point carries a distinct value in each field that can enter its magnitude or time, so a term
// that is dropped, doubled or taken from the wrong set changes the expected sum.
TEST(LightcurvePoints, ReducedMagnitudesAreLiftedToTheEarliestMeasuredAndOffsetsAdded) {
  PhotometrySetList sets;
  PHOTOMETRY_SET* a = AddTestSet(sets, {2460100.75, 2460100.80});
  PHOTOMETRY_SET* b = AddTestSet(sets, {2460100.70});  // the earliest point of all sets
  // The reference sits in the second set, so it cannot be found by taking the first point of the
  // list.
  PHOTOMETRY_ENTRY& earliest = *b->entries[0];
  earliest.magMeasured = 15.0;
  earliest.magAbsolute = 12.0;
  // The second entry of the first set becomes points[1], the one checked below.
  PHOTOMETRY_ENTRY& p = *a->entries[1];
  p.magMeasured = 16.5;
  p.magAbsolute = 12.3;
  p.magOffset = 0.05;
  p.modelMag1 = 0.25;
  p.modelMag2 = 0.5;
  p.jdLtc = 2460100.79;
  p.timeOffset = 0.125;
  p.magUncertainty = 0.02;
  p.phaseAngle = 7.5;
  a->magOffset = 0.1;

  struct Case {
    uint8_t reduced, useLtc;
    int32_t subtract;
    double magnitude, time;
  };
  // In the first row the lift is 15.0 - 12.0 = 3.0, so 12.3 becomes 15.3, and the point's 0.05 and
  // the set's 0.1 add 0.15. Unreduced rows start from the measured 16.5 without a lift. The last
  // row takes off both models, 0.25 + 0.5 = 0.75. The time offset of 0.125 is added to either time
  // base.
  const Case cases[] = {
      {1, 0, 0, 15.3 + 0.15, 2460100.80 + 0.125},
      {0, 0, 0, 16.5 + 0.15, 2460100.80 + 0.125},
      {1, 1, kSubtractModelMag1, 15.3 + 0.15 - 0.25, 2460100.79 + 0.125},
      {0, 1, kSubtractModelMag2, 16.5 + 0.15 - 0.5, 2460100.79 + 0.125},
      {0, 0, kSubtractModelMag1 | kSubtractModelMag2, 16.5 + 0.15 - 0.75, 2460100.80 + 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reduced " << int(c.reduced) << " ltc " << int(c.useLtc) << " sub " << c.subtract);
    PHOTOMETRY_PARAM param;
    param.reduced = c.reduced;
    param.useLtc = c.useLtc;
    param.subtractFlags = c.subtract;
    LcPointList points;
    RecordingLegend legend;
    legend.entries.push_back({});  // cleared by the build
    LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, &legend, param);
    EXPECT_EQ(param.referenceValid, 1);
    EXPECT_EQ(param.referenceMeasured, 15.0);
    EXPECT_EQ(param.referenceAbsolute, 12.0);
    ASSERT_EQ(points.size(), 3u);
    const LC_POINT& q = points[1];
    EXPECT_NEAR(q.magnitude, c.magnitude, 1e-12);
    // Doubles near 2460100 are about 4.7e-10 apart, so times cannot be held to the 1e-12 used for
    // magnitudes.
    EXPECT_NEAR(q.time, c.time, 1e-9);
    EXPECT_EQ(q.magError, 0.02);
    EXPECT_EQ(q.phaseAngle, 7.5);
    EXPECT_EQ(q.aux, 0);
    EXPECT_EQ(q.set, a);
    // The point refers to the entry it came from by address, not to a copy.
    ASSERT_EQ(q.entries.size(), 1u);
    EXPECT_EQ(q.entries[0], &p);
    // The base is the whole day of the first set's first point; the key adds the set number.
    EXPECT_EQ(points[0].curveKey, 2460100 + 1);
    EXPECT_EQ(points[2].curveKey, 2460100 + 2);
    EXPECT_EQ(points[2].set, b);
    // Two entries, not three, show that the one put in beforehand was removed before the sets were
    // added.
    ASSERT_EQ(legend.entries.size(), 2u);
    EXPECT_EQ(legend.clears, 1);
    EXPECT_EQ(legend.entries[0].set, a);
    EXPECT_EQ(legend.entries[0].key, 2460101);
    EXPECT_EQ(legend.entries[0].number, 1);
    // The legend gets the plain Julian dates in each case, even when the points are plotted in
    // light-time corrected time, and without the 0.125 time offset.
    EXPECT_EQ(legend.entries[0].firstJd, 2460100.75);
    EXPECT_EQ(legend.entries[0].lastJd, 2460100.80);
    EXPECT_EQ(legend.entries[1].key, 2460102);
  }
}

TEST(LightcurvePoints, OnlyIncludedSetsArePlotted) {
  PhotometrySetList sets;
  AddTestSet(sets, {2460000.1})->mark = 0;
  AddTestSet(sets, {});  // marked, but without points
  PHOTOMETRY_SET* third = AddTestSet(sets, {2460000.3, 2460000.4});
  // The unmarked set adds its one point just when allSets is on, giving 1 + 2 = 3 points instead
  // of 2. The empty set adds none either way.
  for (const uint8_t all : {uint8_t{0}, uint8_t{1}}) {
    PHOTOMETRY_PARAM param;
    param.allSets = all;
    LcPointList points;
    LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, nullptr, param);
    ASSERT_EQ(points.size(), all ? 3u : 2u);
    EXPECT_EQ(points.back().set, third);
    EXPECT_EQ(points.front().set, all ? sets[0].get() : third);
  }
}

TEST(LightcurvePoints, NoSetsGiveNoPointsAndNoReference) {
  PhotometrySetList sets;
  AddTestSet(sets, {});
  PHOTOMETRY_PARAM param;
  // Filled in beforehand, so the check below shows that a build without points still resets the
  // band.
  param.band = "V";
  LcPointList points;
  LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, nullptr, param);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(param.referenceValid, 0);
  EXPECT_EQ(param.band, "");
  EXPECT_EQ(LightcurvePointBuilder(sets).FindEarliestEntry(), nullptr);
}

// A NaN or a value beyond the integer range has no defined conversion to an integer, so the key
// base must fall back to 0. The keys are then just the set numbers, 1 and 2, and the point with
// the odd time is still plotted.
TEST(LightcurvePoints, AFirstTimeThatIsNoDateCountsCurveKeysFromZero) {
  for (const double jd : {std::nan(""), 1e300, -1e300}) {
    PhotometrySetList sets;
    AddTestSet(sets, {jd, 2460000.2});
    AddTestSet(sets, {2460000.3});
    PHOTOMETRY_PARAM param;
    LcPointList points;
    LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, nullptr, param);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].curveKey, 1);
    EXPECT_EQ(points[2].curveKey, 2);
  }
}

// The build moves the mark from the entry to the point: it sets selected and clears plotChanged.
// The second build over the same sets therefore finds nothing to select.
TEST(LightcurvePoints, ADraggedPointComesOutSelectedOnce) {
  PhotometrySetList sets;
  PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.1, 2460000.2});
  s->entries[1]->plotChanged = 1;
  PHOTOMETRY_PARAM param;
  LcPointList first, second;
  LightcurvePointBuilder builder(sets);
  builder.BuildLightcurvePoints(&first, nullptr, param);
  builder.BuildLightcurvePoints(&second, nullptr, param);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].selected, 0);
  EXPECT_EQ(first[1].selected, 1);
  EXPECT_EQ(s->entries[1]->plotChanged, 0);
  EXPECT_EQ(second[1].selected, 0);
}

TEST(LightcurvePoints, SingleBandHoldsOnlyWhileEveryPointHasTheFirstBandSeen) {
  struct Case {
    std::vector<const char*> bands;
    uint8_t singleBand;
    const char* band;
  };
  // Blank bands are passed over until a band is seen, so a blank followed by V still counts as
  // single. After that a blank differs like any other band, which is why V followed by a blank
  // does not. The name kept is the first one seen, even when later points differ.
  const Case cases[] = {
      {{"V", "R"}, 0, "V"},  {{"V", ""}, 0, "V"},  {{"", "V"}, 1, "V"},
      {{"V", "V"}, 1, "V"},  {{"", ""}, 1, ""},    {{"R", "V", "R"}, 0, "R"},
  };
  for (const Case& c : cases) {
    // The trace reads the second band, so each case needs at least two.
    SCOPED_TRACE(testing::Message() << c.bands.size() << " points, first " << c.bands[0] << ", second " << c.bands[1]);
    PhotometrySetList sets;
    std::vector<double> jds;
    for (size_t i = 0; i < c.bands.size(); ++i) jds.push_back(2460000.0 + 0.01 * static_cast<double>(i));
    PHOTOMETRY_SET* s = AddTestSet(sets, jds);
    for (size_t i = 0; i < c.bands.size(); ++i) std::strcpy(s->entries[i]->band, c.bands[i]);
    PHOTOMETRY_PARAM param;
    LcPointList points;
    LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, nullptr, param);
    EXPECT_EQ(param.singleBand, c.singleBand);
    EXPECT_EQ(param.band, c.band);
  }
}

TEST(LightcurvePoints, ABandFillingItsWholeFieldIsReadToTheFieldsEnd) {
  PhotometrySetList sets;
  PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.1});
  // Leaves no terminating zero in the field, so the reader has to stop at the field's size, 12
  // characters, and not run on into the memory behind it.
  std::memset(s->entries[0]->band, 'B', sizeof s->entries[0]->band);
  PHOTOMETRY_PARAM param;
  LcPointList points;
  LightcurvePointBuilder(sets).BuildLightcurvePoints(&points, nullptr, param);
  EXPECT_EQ(param.band, std::string(12, 'B'));
  EXPECT_EQ(param.singleBand, 1);
}

TEST(LightcurvePoints, LightTimeMissingInOneIncludedSetSwitchesTimeBaseAndReducedOff) {
  struct Case {
    std::vector<uint8_t> firstLtc;  // ltcValid of each set's first point
    std::vector<int32_t> marks;
    uint8_t expected;
  };
  // One plotted set without light time is enough to turn both settings off, whether it comes first
  // or second. With no set plotted the answer is off too, not on for want of a counterexample.
  const Case cases[] = {
      {{1, 1}, {1, 1}, 1},
      {{1, 0}, {1, 1}, 0},
      {{0, 1}, {1, 1}, 0},
      {{1, 0}, {1, 0}, 1},  // the set without light time is not plotted
      {{1, 1}, {0, 0}, 0},  // no set plotted
  };
  for (const Case& c : cases) {
    PhotometrySetList sets;
    for (size_t i = 0; i < c.firstLtc.size(); ++i) {
      PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.0 + static_cast<double>(i), 2460000.5 + static_cast<double>(i)});
      s->entries[0]->ltcValid = c.firstLtc[i];
      // The second point always has light time, so the result depends on the first point of each
      // set.
      s->entries[1]->ltcValid = 1;
      s->mark = c.marks[i];
    }
    PHOTOMETRY_PARAM param;
    // Both settings start at the opposite of the expected value, so the case fails if
    // ChooseTimeBase leaves either one as it was.
    param.reduced = param.useLtc = static_cast<uint8_t>(1 - c.expected);
    LightcurvePointBuilder(sets).ChooseTimeBase(param);
    EXPECT_EQ(param.useLtc, c.expected);
    EXPECT_EQ(param.reduced, c.expected);
  }
}

TEST(LightcurvePoints, TheEarliestPointIsTheFirstOfEqualTimesOverAllSets) {
  PhotometrySetList sets;
  AddTestSet(sets, {2460000.5})->mark = 0;  // unmarked sets count as well
  // The times are out of order and the smallest comes twice, then once more in the next set. The
  // expected answer is the middle entry, so the search must look past the first point and replace
  // its find only for a strictly smaller time.
  PHOTOMETRY_SET* b = AddTestSet(sets, {2460000.9, 2460000.2, 2460000.2});
  AddTestSet(sets, {2460000.2});
  EXPECT_EQ(LightcurvePointBuilder(sets).FindEarliestEntry(), b->entries[1].get());
}

LC_POINT PointAt(double time, double magnitude) {
  LC_POINT p;
  p.time = time;
  p.magnitude = magnitude;
  return p;
}

TEST(CurveExtents, TheFirstOfEqualPointsIsTheExtreme) {
  // Each extreme occurs twice: time 3 at indices 1 and 2, time 7 at 3 and 4, magnitude 13.0 at 2
  // and 3, and 14.5 at 1 and 4. The lower index is expected each time, and the middle is (13.0 +
  // 14.5) / 2 = 13.75.
  const LcPointList points = {PointAt(5, 14.0), PointAt(3, 14.5), PointAt(3, 13.0), PointAt(7, 13.0),
                              PointAt(7, 14.5), PointAt(4, 14.2)};
  PHOTOMETRY_PARAM param;
  EXPECT_DOUBLE_EQ(ComputeCurveExtents(points, param), 13.75);
  // The extremes are pointers into the list, so they hold only while the list lives and is not
  // resized.
  EXPECT_EQ(param.leastTime, &points[1]);
  EXPECT_EQ(param.greatestTime, &points[3]);
  EXPECT_EQ(param.leastMagnitude, &points[2]);
  EXPECT_EQ(param.greatestMagnitude, &points[1]);
  EXPECT_DOUBLE_EQ(param.midMagnitude, 13.75);
}

TEST(CurveExtents, OnePointIsEveryExtremeAndAnEmptyListClearsThem) {
  const LcPointList one = {PointAt(2, 11.0)};
  PHOTOMETRY_PARAM param;
  EXPECT_EQ(ComputeCurveExtents(one, param), 11.0);
  EXPECT_EQ(param.leastTime, &one[0]);
  EXPECT_EQ(param.greatestMagnitude, &one[0]);
  // Uses the same param again on purpose: the pointers from the previous list must be reset to
  // null, or they would still point into it.
  EXPECT_EQ(ComputeCurveExtents({}, param), 0.0);
  EXPECT_EQ(param.leastTime, nullptr);
  EXPECT_EQ(param.leastMagnitude, nullptr);
  EXPECT_EQ(param.greatestTime, nullptr);
  EXPECT_EQ(param.greatestMagnitude, nullptr);
  EXPECT_EQ(param.midMagnitude, 0.0);
}

struct LabelSet {
  const char* number;
  const char* name;
  const char* designation;
  int32_t mark;
};

// Builds one set with a single point per spec and copies the texts into fixed character fields, so
// the specs must stay short enough to fit.
std::string LabelOf(const std::vector<LabelSet>& specs, bool* found) {
  PhotometrySetList sets;
  for (const LabelSet& spec : specs) {
    PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.5});
    s->mark = spec.mark;
    std::strcpy(s->metadata->objectNumber, spec.number);
    std::strcpy(s->metadata->objectName, spec.name);
    std::strcpy(s->metadata->mpcDesig, spec.designation);
  }
  // A leftover text shows that the label is emptied when no set names the object.
  std::string label = "stale";
  *found = GetObjectLabel(sets, PHOTOMETRY_PARAM{}, &label);
  return label;
}

TEST(ObjectLabel, NumberNameOrDesignationOfTheFirstPlottedSetThatNamesTheObject) {
  struct Case {
    std::vector<LabelSet> sets;
    bool found;
    const char* label;
  };
  // A number above zero goes before a proper name. A name that starts with a year from 1800 to
  // 3000 and a space is taken for a designation and gives way to the number in brackets, as does
  // an empty name. The numbers 0 and -5 are ignored, leaving the name or, without one, the
  // designation. A plotted set with no texts is passed over for the next.
  const Case cases[] = {
      {{{"1036", "Ganymed", "", 1}}, true, "1036 Ganymed"},
      {{{"12345", "2001 AB", "", 1}}, true, "(12345)"},
      {{{"0", "2001 AB", "", 1}}, true, "2001 AB"},
      {{{"12345", "", "", 1}}, true, "(12345)"},
      {{{"12345", "1799 AB", "", 1}}, true, "12345 1799 AB"},   // no year of a designation
      {{{"12345", "3001 AB", "", 1}}, true, "12345 3001 AB"},
      {{{"12345", "1800 AB", "", 1}}, true, "(12345)"},
      {{{"12345", "3000 AB", "", 1}}, true, "(12345)"},
      {{{"12345", "2001AB", "", 1}}, true, "12345 2001AB"},     // no space after the year
      {{{"-5", "", "2001 AB", 1}}, true, "2001 AB"},
      {{{"", "", "", 1}, {"", "", "1999 XY", 1}}, true, "1999 XY"},
      {{{"433", "Eros", "", 0}, {"", "Vesta", "", 1}}, true, "Vesta"},  // the unmarked set is not plotted
      {{{"", "", "", 1}}, false, ""},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    bool found = !c.found;
    EXPECT_EQ(LabelOf(c.sets, &found), c.label);
    EXPECT_EQ(found, c.found);
  }
}

TEST(ModelMagnitudes, ModelStoredAndSubtractedLeavesAFlatCurve) {
  // Points on 3 + 0.5 cos(2 pi phase) at a period of 0.3 days, plotted in light-time corrected time.
  const double epoch = 2460000.0, period = 0.3;
  PhotometrySetList sets;
  std::vector<double> jds;
  // The sine term makes the spacing uneven but is too small to reverse the order. The 40 points
  // cover almost five periods.
  for (int i = 0; i < 40; ++i) jds.push_back(epoch + 0.0371 * i + 0.004 * std::sin(i));
  // Splitting the points 25 to 15 over two sets makes one model serve both, so storing has to
  // reach beyond the first set.
  PHOTOMETRY_SET* first = AddTestSet(sets, std::vector<double>(jds.begin(), jds.begin() + 25));
  PHOTOMETRY_SET* second = AddTestSet(sets, std::vector<double>(jds.begin() + 25, jds.end()));
  for (PHOTOMETRY_SET* s : {first, second}) {
    for (const PhotometryEntryPtr& e : s->entries) {
      e->jdLtc = e->jd - 0.0123;
      // fmod keeps the sign of its first argument, and the first corrected time lies 0.0123 days
      // before the epoch. Adding 3650 whole periods makes the argument positive without moving the
      // phase, which comes out as (0.3 - 0.0123) / 0.3 = 0.959.
      const double phase = std::fmod(e->jdLtc - epoch + 3650 * period, period) / period;
      e->magMeasured = 3.0 + 0.5 * std::cos(2 * M_PI * phase);
      // A value far from the curve, so a write to the wrong slot would show.
      e->modelMag1 = 99;
    }
  }
  PHOTOMETRY_PARAM param;
  // The magnitudes follow the corrected times, so fitting and storing must both use them, or the
  // model would be shifted by 0.0123 days against the points.
  param.useLtc = 1;
  LightcurvePointBuilder builder(sets);
  LcPointList points;
  builder.BuildLightcurvePoints(&points, nullptr, param);
  CFourierSeries series;
  ASSERT_TRUE(FitPhasedSeries(&series, points, 2, period, 0.0, epoch));
  param.modelFit = &series;
  // Epoch and period must be those of the fit, since they turn a time into the phase at which the
  // series is evaluated.
  param.modelEpoch = epoch;
  param.modelPeriod = period;
  param.modelSlot = 2;
  builder.StoreModelMagnitudes(param);
  EXPECT_EQ(first->entries[0]->modelMag1, 99);  // the other slot keeps its value
  EXPECT_NEAR(first->entries[0]->modelMag2, first->entries[0]->magMeasured, 1e-9);
  // Subtraction takes place while points are built, so the stored model shows up only in a new
  // build.
  param.subtractFlags = kSubtractModelMag2;
  LcPointList flat;
  builder.BuildLightcurvePoints(&flat, nullptr, param);
  ASSERT_EQ(flat.size(), 40u);
  for (const LC_POINT& p : flat) EXPECT_NEAR(p.magnitude, flat[0].magnitude, 1e-9);
  // The model includes the constant 3, so the residuals lie at zero and not at the mean of the
  // curve.
  EXPECT_NEAR(flat[0].magnitude, 0.0, 1e-9);
}

TEST(ModelMagnitudes, NothingIsStoredWithoutAModelOrPeriod) {
  PhotometrySetList sets;
  PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.1});
  CFourierSeries series;
  struct Case {
    const CFourierSeries* model;
    double period;
    int32_t slot;
  };
  // Each case breaks one condition alone: no model, a zero period, a negative period, and a slot
  // other than 1 or 2.
  for (const Case& c : {Case{nullptr, 0.3, 1}, Case{&series, 0.0, 1}, Case{&series, -1.0, 2}, Case{&series, 0.3, 3}}) {
    // Both slots are set again in each round, so a stray write in one case cannot carry over into
    // the next.
    s->entries[0]->modelMag1 = s->entries[0]->modelMag2 = 7;
    PHOTOMETRY_PARAM param;
    param.modelFit = c.model;
    param.modelPeriod = c.period;
    param.modelSlot = c.slot;
    LightcurvePointBuilder(sets).StoreModelMagnitudes(param);
    EXPECT_EQ(s->entries[0]->modelMag1, 7);
    EXPECT_EQ(s->entries[0]->modelMag2, 7);
  }
}

}  // namespace
