// The range search window's and the multi-range graph's hosts over the controller.
#include "controller/satellites/initial_tle_host.h"

#include "controller/app_core.h"
#include "core/window_controller_link.h"
#include "satellites/evaluate_range_tle.h"
#include "satellites/graph_multi_range_dlg.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"

CTLEPropagatorDlg* AppCoreTLEStore(bool open) {
  if (g_pAppCore == nullptr) return nullptr;
  if (open) g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
}

CReportIODDlg* AppCoreInitialTLEHost::GetReportIOD() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CReportIODDlg>("WndReportIOD") : nullptr;
}

CGraphMultiRangeDlg* AppCoreInitialTLEHost::GetGraphMultiRange(bool open) {
  if (g_pAppCore == nullptr) return nullptr;
  if (open) {
    // An open graph is only brought to the front: its points stay for the next search.
    if (WindowControllerLink* wnd = g_pAppCore->FindWindow("WndGraphMultiRange")) {
      wnd->OrderFront();
    } else {
      g_pAppCore->ShowBuiltWindowWhenMissing("WndGraphMultiRange");
    }
  }
  return g_pAppCore->WindowLogic<CGraphMultiRangeDlg>("WndGraphMultiRange");
}

RangeTrialEvaluator AppCoreInitialTLEHost::RangeEvaluator() { return EvaluateRangeTrial; }
