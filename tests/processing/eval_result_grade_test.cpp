// The three tolerance checks of an evaluation result and the pass and abort answer, at the
// thresholds' edges and for each abort flag.
#include "processing/eval_result_grade.h"

#include <gtest/gtest.h>

namespace {

EVAL_IMAGE_RESULT UniformResult(double shift, double match) {
  EVAL_IMAGE_RESULT result;
  for (EVAL_REGION_STATS* region : {&result.total, &result.inner, &result.outer}) {
    region->medianShift = shift;
    region->match = match;
  }
  return result;
}

TEST(EvalResultGrade, ChecksPassAtTheirThresholdsAndFailOneRegionPast) {
  SETTINGS_EVAL_IMAGES settings;
  SetEvalImagesDefaults(&settings);  // T2_PS 1.8, T2_SM 25, T2_IS 1.1
  struct Case {
    double shift, match;
    double outerShift, outerMatch;  // the outer region alone
    bool ps, sm, is;
  } cases[] = {
      {1.1, 25, 1.1, 25, true, true, true},      // both limits themselves pass
      {0.2, 90, 1.5, 90, true, true, false},     // one region past the shift limit
      {0.2, 90, 1.9, 90, false, true, false},    // past the residual limit too
      {0.2, 90, 0.2, 24.99, true, false, true},  // one region below the match floor
  };
  for (const Case& c : cases) {
    EVAL_IMAGE_RESULT result = UniformResult(c.shift, c.match);
    result.outer.medianShift = c.outerShift;
    result.outer.match = c.outerMatch;
    const EVAL_GRADE grade = GradeEvalResult(result, settings);
    EXPECT_EQ(grade.plateSolutionOk, c.ps) << c.outerShift << " " << c.outerMatch;
    EXPECT_EQ(grade.matchingStarsOk, c.sm) << c.outerShift << " " << c.outerMatch;
    EXPECT_EQ(grade.imageShiftOk, c.is) << c.outerShift << " " << c.outerMatch;
  }
}

TEST(EvalResultGrade, AbortNeedsTheOptionAndTheFailedChecksOwnFlag) {
  struct Case {
    EVAL_GRADE grade;
    uint8_t allow, ps, sm, is;
    bool pass, abort;
  } cases[] = {
      {{true, true, true}, 1, 1, 1, 1, true, false},
      {{true, false, true}, 0, 1, 1, 1, false, false},  // the option off: never abort
      {{true, false, true}, 1, 1, 0, 1, false, false},  // only the match failed, its flag off
      {{true, false, true}, 1, 0, 1, 0, false, true},
      {{false, true, true}, 1, 1, 0, 0, false, true},
      {{true, true, false}, 1, 1, 1, 0, false, false},
      {{true, true, false}, 1, 0, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SETTINGS_EVAL_IMAGES settings;
    SetEvalImagesDefaults(&settings);
    settings.Allow_Abort = c.allow;
    settings.Abort_PS = c.ps;
    settings.Abort_SM = c.sm;
    settings.Abort_IS = c.is;
    bool pass = !c.pass, abort = !c.abort;
    GetEvalPassAbort(c.grade, settings, &pass, &abort);
    EXPECT_EQ(pass, c.pass);
    EXPECT_EQ(abort, c.abort) << int(c.allow) << int(c.ps) << int(c.sm) << int(c.is);
  }
}

}  // namespace
