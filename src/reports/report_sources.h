// What the observation list and the report writers ask of other parts of the program: the
// star-catalogue settings, the unattended run with its dataset, the first loaded image's header
// and the report windows. Each part installs its answer here when it starts; until then the
// answers are "none".
#pragma once

#include <functional>
#include <string>

#include "reports/observations_file.h"

// What reports use of the star-catalogue settings.
struct REPORT_CATALOG_SETTINGS {
  int catalogCode = -1;  // the selected catalogue (100 + kind)
  OBS_DEFAULT_CODES defaultCodes;  // the codes an entry read without a band code gets
  // The selected catalogue's name in the MPC 1992 style, as the star catalogue gives it
  // ("Unknown" for a catalogue it does not know); a report without observations names it.
  std::string currentCatalogName = "Unknown";
};
// Fills the settings and returns true, or returns false while no settings are loaded.
using ReportCatalogSource = std::function<bool(REPORT_CATALOG_SETTINGS& settings)>;
void SetReportCatalogSource(ReportCatalogSource source);
// The star-catalogue settings; false when there are none, and then with warn the alert
// "Star catalog settings need to be updated\r\nPlease go to Settings->Star Catalog".
bool GetReportCatalogSettings(bool warn, REPORT_CATALOG_SETTINGS& settings);

// The unattended run as the dataset outputs see it.
struct DATASET_RUN {
  std::string outputDir;      // the run's output folder
  bool reviewActive = false;  // a command-line track-file review is running
};
// Fills the run and returns true while an auto-run object exists; false otherwise.
using DatasetRunSource = std::function<bool(DATASET_RUN& run)>;
void SetDatasetRunSource(DatasetRunSource source);
bool GetDatasetRun(DATASET_RUN& run);

// Reads key=value from "done.txt" of the current dataset into value (left alone when the key is
// missing); true whenever that file could be opened.
using DatasetDoneValueReader = std::function<bool(const std::string& key, std::string& value)>;
void SetDatasetDoneValueReader(DatasetDoneValueReader reader);
bool ReadRunDoneValue(const std::string& key, std::string& value);

// The value of a keyword in the first loaded image's header; false when no image is loaded or the
// header lacks the keyword.
using FirstImageHeaderReader = std::function<bool(const std::string& keyword, std::string& value)>;
void SetFirstImageHeaderReader(FirstImageHeaderReader reader);
bool ReadFirstImageHeaderValue(const std::string& keyword, std::string& value);

// Report formats of the report windows.
constexpr int REPORT_FORMAT_MPC1992 = 100;
constexpr int REPORT_FORMAT_ADES = 200;
constexpr int REPORT_FORMAT_IOD = 300;
// Shows the report window of the format and loads the file into it; false when the window cannot
// be had.
using ReportWindowOpener = std::function<bool(int format, const std::string& path)>;
void SetReportWindowOpener(ReportWindowOpener opener);
bool OpenReportWindow(int format, const std::string& path);
