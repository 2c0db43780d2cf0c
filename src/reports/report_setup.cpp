// Collecting what a report needs from the controller.
#include "reports/report_setup.h"

#include "astrometry/catalog_codes.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "reports/report_header_texts.h"
#include "reports/report_sources.h"

bool GatherReportSetup(REPORT_SETUP& setup, const char* missingProfileText) {
  REPORT_CATALOG_SETTINGS catalog;
  if (!GetReportCatalogSettings(true, catalog)) return false;
  bool defined = false;
  const OBSERVATORY_INFO* observatory = g_pAppCore ? g_pAppCore->GetObservatory(&defined) : nullptr;
  if (observatory == nullptr || !defined) {
    MessageBox("Error", missingProfileText, MessageBoxStyle::kCritical);
    return false;
  }
  setup.observatory = *observatory;
  setup.timeRule = g_pAppCore->GetMidExposureRule();
  g_pAppCore->CopyReportParameters(setup.parameters);
  setup.observerNames = GetObserverNames(setup.parameters);
  setup.currentCatalogName = GetCurrentCatalogName(CATALOG_TEXT_MPC1992);
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &setup.localTime);
  return true;
}
