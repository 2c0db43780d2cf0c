// The controller's image evaluation: run type 19, the catalogue reload it waits for and the
// result records it hands on.
#include <memory>

#include "controller/app_core.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_engine.h"

void CAppCore::RunEvalImagesStep() { m_pEvalImagesEngine->StartRun(); }

void CAppCore::ReloadCatalogForEvaluation() {
  if (!m_pEvalImagesEngine->IsPending()) return;
  if (LoadStarCatalog(false)) return;
  // The load refused to start (its notice told why): nothing would ever start the evaluation.
  m_pEvalImagesEngine->CancelPending();
  ResetAll();
  FailRun(RunOutcome::kFailed);
}

void CAppCore::TakeEvalImageResult(int64_t lParam) {
  std::unique_ptr<EVAL_IMAGE_RESULT> result(reinterpret_cast<EVAL_IMAGE_RESULT*>(static_cast<intptr_t>(lParam)));
  if (result) m_evalImageResults.push_back(std::move(result));
}
