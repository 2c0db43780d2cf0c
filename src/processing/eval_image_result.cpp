// Copying and clearing evaluation records.
#include "processing/eval_image_result.h"

// The two records must be distinct: clearing first would empty a source that is also the
// destination.
void CopyEvalImageResult(EVAL_IMAGE_RESULT* destination, const EVAL_IMAGE_RESULT& source) {
  ClearEvalImageResult(destination);
  *destination = source;
}

void ClearEvalImageResult(EVAL_IMAGE_RESULT* result) { *result = EVAL_IMAGE_RESULT{}; }
