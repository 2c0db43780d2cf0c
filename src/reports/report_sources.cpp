// The installed answers of other parts of the program to the report writers' questions.
#include "reports/report_sources.h"

#include <mutex>

#include "core/message_box.h"

namespace {

// Holds functions that other parts of the program install and that the report code calls through
// plain wrappers. Setting and fetching share one mutex, and each wrapper calls its own copy
// outside the lock. A wrapper whose hook is not installed returns false, the same as when the hook
// itself returns false, so hooks must be installed before the first report asks for them.
std::mutex g_sourcesMutex;  // guards the hooks below
ReportCatalogSource g_catalogSource;
DatasetRunSource g_datasetRunSource;
DatasetDoneValueReader g_doneValueReader;
FirstImageHeaderReader g_firstImageHeaderReader;
ReportWindowOpener g_reportWindowOpener;

template <class Hook>
void Install(Hook& hook, Hook value) {
  std::lock_guard<std::mutex> lock(g_sourcesMutex);
  hook = std::move(value);
}

// Returning a copy lets the hook run unlocked: it may call another wrapper without locking the
// same mutex twice, and a replacement made meanwhile does not touch the running copy.
template <class Hook>
Hook Installed(const Hook& hook) {
  std::lock_guard<std::mutex> lock(g_sourcesMutex);
  return hook;
}

}  // namespace

void SetReportCatalogSource(ReportCatalogSource source) { Install(g_catalogSource, std::move(source)); }

bool GetReportCatalogSettings(bool warn, REPORT_CATALOG_SETTINGS& settings) {
  const ReportCatalogSource source = Installed(g_catalogSource);
  // A source that is not installed and one that returns false lead to the same warning.
  if (source && source(settings)) return true;
  if (warn) {
    MessageBox("Error", "Star catalog settings need to be updated\r\nPlease go to Settings->Star Catalog",
               MessageBoxStyle::kCritical);
  }
  return false;
}

void SetDatasetRunSource(DatasetRunSource source) { Install(g_datasetRunSource, std::move(source)); }

bool GetDatasetRun(DATASET_RUN& run) {
  const DatasetRunSource source = Installed(g_datasetRunSource);
  return source && source(run);
}

void SetDatasetDoneValueReader(DatasetDoneValueReader reader) {
  Install(g_doneValueReader, std::move(reader));
}

bool ReadRunDoneValue(const std::string& key, std::string& value) {
  const DatasetDoneValueReader reader = Installed(g_doneValueReader);
  return reader && reader(key, value);
}

void SetFirstImageHeaderReader(FirstImageHeaderReader reader) {
  Install(g_firstImageHeaderReader, std::move(reader));
}

bool ReadFirstImageHeaderValue(const std::string& keyword, std::string& value) {
  const FirstImageHeaderReader reader = Installed(g_firstImageHeaderReader);
  return reader && reader(keyword, value);
}

void SetReportWindowOpener(ReportWindowOpener opener) {
  Install(g_reportWindowOpener, std::move(opener));
}

bool OpenReportWindow(int format, const std::string& path) {
  const ReportWindowOpener opener = Installed(g_reportWindowOpener);
  return opener && opener(format, path);
}
