// The image-evaluation graph's host over the controller.
#include "controller/processing/eval_images_graph_host.h"

#include "controller/app_core.h"
#include "processing/eval_images_report_dlg.h"

CEvalImagesReportDlg* AppCoreEvalImagesGraphHost::GetReportDlg() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CEvalImagesReportDlg>("WndEvalImagesReport") : nullptr;
}
