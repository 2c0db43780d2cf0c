// The three tolerance checks of an image-evaluation result (plate solution, matching stars, image
// shift) against the evaluation settings, and the pass and abort answer drawn from them.
#pragma once

#include "processing/eval_image_result.h"
#include "processing/settings_eval_images.h"

struct EVAL_GRADE {
  bool plateSolutionOk = false;
  bool matchingStarsOk = false;
  bool imageShiftOk = false;
};

// Each check over the Total, Inner and Outer values of the record: every shift at most T2_PS,
// every match percentage at least T2_SM, every shift at most T2_IS.
EVAL_GRADE GradeEvalResult(const EVAL_IMAGE_RESULT& result, const SETTINGS_EVAL_IMAGES& settings);
// Pass when all three checks passed; abort only when Allow_Abort is on and a failed check has its
// own abort flag set.
void GetEvalPassAbort(const EVAL_GRADE& grade, const SETTINGS_EVAL_IMAGES& settings, bool* pass, bool* abort);
