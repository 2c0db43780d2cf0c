// The controller's image evaluation: run type 19, the catalogue reload it waits for and the
// result records it hands on.
#include <memory>

#include "controller/app_core.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_graph_dlg.h"
#include "processing/eval_images_report_dlg.h"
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
  // Without the report the record is freed here; the graph only copies its values.
  CEvalImagesReportDlg* report = WindowLogic<CEvalImagesReportDlg>("WndEvalImagesReport");
  if (!result || !report) return;
  if (GetImageCount() >= 3) {
    if (auto* graph = WindowLogic<CEvalImagesGraphDlg>("WndEvalImagesGraph")) graph->AddResult(*result);
  }
  report->AddResult(std::move(result));
}
