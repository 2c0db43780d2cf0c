// Collecting what a report needs from the program through its host.
#include "reports/report_setup.h"

#include "core/message_box.h"
#include "reports/report_header_texts.h"
#include "reports/report_host.h"
#include "reports/report_sources.h"

// Collects what a report needs, checking before filling: star-catalogue settings first, then the
// observatory profile, each failure with its own message and with setup left untouched. A null
// host is treated as a missing profile, so the host is dereferenced only once a profile was found.
bool GatherReportSetup(ReportHost* host, REPORT_SETUP& setup, const char* missingProfileText) {
  REPORT_CATALOG_SETTINGS catalog;
  if (!GetReportCatalogSettings(true, catalog)) return false;
  bool defined = false;
  const OBSERVATORY_INFO* observatory = host ? host->GetObservatory(&defined) : nullptr;
  if (observatory == nullptr || !defined) {
    MessageBox("Error", missingProfileText, MessageBoxStyle::kCritical);
    return false;
  }
  CompleteReportSetup(*host, *observatory, setup);
  return true;
}

void CompleteReportSetup(ReportHost& host, const OBSERVATORY_INFO& observatory, REPORT_SETUP& setup) {
  setup.observatory = observatory;
  setup.timeRule = host.GetMidExposureRule();
  host.CopyReportParameters(setup.parameters);
  // Reads the parameters copied just above, so it must follow that call.
  setup.observerNames = GetObserverNames(setup.parameters);
  REPORT_CATALOG_SETTINGS catalog;
  // Asked without a warning, which GatherReportSetup has already given; a direct caller gets
  // "Unknown" instead.
  setup.currentCatalogName = GetReportCatalogSettings(false, catalog) ? catalog.currentCatalogName : "Unknown";
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &setup.localTime);
}
