// The controller's image evaluation: run type 19, the catalogue reload it waits for and the
// result records it hands on.
#include <memory>

#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_graph_dlg.h"
#include "processing/eval_images_report_dlg.h"
#include "processing/eval_images_engine.h"

namespace {

// Keeps the evaluation's result record of the last run (lParam: an owned EVAL_IMAGE_RESULT): the
// result records handed on by the last evaluation go to the report in order of arrival (main
// thread).
void TakeEvalImageResult(CAppCore& core, int64_t lParam) {
  std::unique_ptr<EVAL_IMAGE_RESULT> result(reinterpret_cast<EVAL_IMAGE_RESULT*>(static_cast<intptr_t>(lParam)));
  // Without the report the record is freed here; the graph only copies its values.
  CEvalImagesReportDlg* report = core.WindowLogic<CEvalImagesReportDlg>("WndEvalImagesReport");
  if (!result || !report) return;
  if (core.GetImageCount() >= 3) {
    if (auto* graph = core.WindowLogic<CEvalImagesGraphDlg>("WndEvalImagesGraph")) graph->AddResult(*result);
  }
  report->AddResult(std::move(result));
}

}  // namespace

// Run type 19: the image evaluation, which first reloads the star catalogue.
void CAppCore::RunEvalImagesStep() { m_pEngines->evalImagesEngine->StartRun(); }

// MSG_RELOAD_CATALOG of an evaluation run: the catalogue load, or the end of the run when it
// cannot start.
void CAppCore::ReloadCatalogForEvaluation() {
  if (!m_pEngines->evalImagesEngine->IsPending()) return;
  if (LoadStarCatalog(false)) return;
  // The load refused to start (its notice told why): nothing would ever start the evaluation.
  m_pEngines->evalImagesEngine->CancelPending();
  ResetAll();
  FailRun(RunOutcome::kFailed);
}

// Kind 0: the evaluation starts (report windows); 1: a result record (lParam, taken over);
// 2: start run type 19.
void CAppCore::OnEvalImagesDone(int64_t kind, int64_t lParam) {
  switch (kind) {
    case 0:
      ShowCatalogWindow("WndEvalImagesReport", true);
      if (GetImageCount() >= 3) ShowCatalogWindow("WndEvalImagesGraph", true);
      return;
    case 1:
      return TakeEvalImageResult(*this, lParam);
    case 2:
      RunEvalImages();
      return;
    default:
      return;
  }
}
