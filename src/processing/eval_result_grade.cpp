// Grading of image-evaluation results against the evaluation settings.
#include "processing/eval_result_grade.h"

EVAL_GRADE GradeEvalResult(const EVAL_IMAGE_RESULT& result, const SETTINGS_EVAL_IMAGES& settings) {
  const EVAL_REGION_STATS* regions[] = {&result.total, &result.inner, &result.outer};
  EVAL_GRADE grade{true, true, true};
  for (const EVAL_REGION_STATS* region : regions) {
    // The same shift serves both checks: a residual on the first image, a shift elsewhere.
    if (!(region->medianShift <= settings.T2_PS)) grade.plateSolutionOk = false;
    if (!(region->match >= settings.T2_SM)) grade.matchingStarsOk = false;
    if (!(region->medianShift <= settings.T2_IS)) grade.imageShiftOk = false;
  }
  return grade;
}

void GetEvalPassAbort(const EVAL_GRADE& grade, const SETTINGS_EVAL_IMAGES& settings, bool* pass, bool* abort) {
  *pass = grade.plateSolutionOk && grade.matchingStarsOk && grade.imageShiftOk;
  *abort = settings.Allow_Abort == 1 && ((!grade.plateSolutionOk && settings.Abort_PS != 0) ||
                                         (!grade.matchingStarsOk && settings.Abort_SM != 0) ||
                                         (!grade.imageShiftOk && settings.Abort_IS != 0));
}
