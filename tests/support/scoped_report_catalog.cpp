// The scoped catalogue answer of the reports.
#include "support/scoped_report_catalog.h"

#include "reports/report_sources.h"

namespace testsupport {

ScopedReportCatalog::ScopedReportCatalog(int catalogCode) {
  SetReportCatalogSource([catalogCode](REPORT_CATALOG_SETTINGS& s) {
    s.catalogCode = catalogCode;
    return true;
  });
}

ScopedReportCatalog::~ScopedReportCatalog() { SetReportCatalogSource(nullptr); }

}  // namespace testsupport
