// The observation list's exports (CSV, observation repositories) and the files it leaves in the
// dataset folder of unattended runs.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>

#include "astrometry/catalog_codes.h"
#include "core/atomic_file_writer.h"
#include "core/date_texts.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "core/user_notices.h"
#include "orbits/object_repositories.h"
#include "reports/designation_field.h"
#include "reports/mpc1992_report.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "reports/report_sources.h"
#include "reports/report_text_utils.h"

namespace {

namespace fs = std::filesystem;

// Turns the list's entries into files: a CSV table, one file per designation in a repository
// folder, and the track and report files of dataset runs. The two exports need a gathered report
// setup and show an error box when a write fails. The two message handlers do nothing unless
// DatasetOutputDir supplies a folder; a failed track save or main report goes to
// FailDatasetOutput, which logs it and calls m_exit(1). The report handler also sorts the staged
// entries and moves them into the list before it writes.
std::string CsvLine(const OBSERVATION_ENTRY& e, const REPORT_SETUP& setup) {
  char date[kDateTextSize] = "";
  FormatMPCDate(setup.timeRule, date, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0, jd = 0;
  MidTimeToCalendar(setup.timeRule, &year, &month, &day, &hour, &minute, e.timeFirst, e.timeLast,
                    e.exposureFirst, e.exposureLast, &second, &fraction);
  CalendarToJD(year, month, day, hour, minute, &jd, second + fraction);
  std::string ra = e.raText, dec = e.decText;
  // The entry's stored coordinate texts are used unless the precision is 1, in which case both are
  // formatted anew from the numeric ra and dec.
  if (setup.observatory.position_precision == 1) {
    char text[kRADecTextSize];
    FormatRADec(text, true, true, false, false, e.ra);
    ra = text;
    FormatRADec(text, false, true, false, false, e.dec);
    dec = text;
  }
  char line[512];
  // The Julian date gets six decimals from %f, a step of 0.0864 seconds, and the magnitude gets
  // three, so 18.25 is printed as 18.250.
  std::snprintf(line, sizeof line, "%s,%s,%f,%s,%s,%4.3f,%s,%s\r\n",
                MakeDesignationField(e.permID, e.provID, e.trkSub, false).c_str(), date, jd, ra.c_str(),
                dec.c_str(), e.mag, GetBandCodeText(e.bandCode, CATALOG_TEXT_MPC1992).c_str(),
                setup.observatory.mpc_code);
  return line;
}

bool WriteTextAtomic(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Appends through a copy of the file that is renamed into place, so that a failed or interrupted
// append leaves the previous file whole. A previous text not ending in a line end gets one first.
bool AppendToFile(const std::string& path, const std::string& text) {
  std::string all;
  std::error_code ec;
  // A missing file counts as empty text, but one that exists and cannot be read ends the append,
  // since going on would replace its content with the new text alone.
  if (fs::exists(path, ec) && !ReadTextFile(path, all)) return false;
  // exists returns false on an error as well, so ec is what tells a file that could not be checked
  // from one that is not there.
  if (ec) return false;
  // The size test comes first because size() - 2 would wrap around for an empty text, and compare
  // would then throw std::out_of_range.
  if (all.size() > 1 && all.compare(all.size() - 2, 2, "\r\n") != 0) all += "\r\n";
  all += text;
  return WriteTextAtomic(path, all);
}

}  // namespace

bool CObsListADESDlg::ExportCsv(const std::string& path) {
  REPORT_SETUP setup;
  if (!GatherReportSetup(m_reportHost, setup, "Please specify Observatory information\r\nSettings->Observatory")) {
    return false;
  }
  std::string text;
  // No header row is written, so an empty list gives an empty text.
  for (const auto& entry : m_entries) text += CsvLine(*entry, setup);
  AtomicFileWriter writer(path);
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    MessageBox("Error", "Could not open file for writing", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

bool CObsListADESDlg::ExportToRepository(const std::string& folder) {
  // A folder without objects is written without a question; in one that has some, any answer but
  // Yes switches from replacing files to appending.
  bool overwrite = true;
  if (CountRepositoryObjects(folder) > 0) {
    overwrite = MessageBox("Existing Observations", "Overwrite existing observations?", MessageBoxStyle::kYesNo) ==
                MB_RESULT_YES;
  }
  REPORT_SETUP setup;
  if (!GatherReportSetup(m_reportHost, setup, "Please specify observatory settings in Settings->Observatory")) {
    return false;
  }
  const LINE80_STATION station = EntryLineStation(setup.observatory);
  std::map<std::string, std::vector<const OBSERVATION_ENTRY*>> groups;
  for (const auto& entry : m_entries) {
    // Entries with the same designation field share a group and keep their list order in it. The
    // groups only borrow the entries, so m_entries must not change until the files are written.
    groups[MakeDesignationField(entry->permID, entry->provID, entry->trkSub, false)].push_back(entry.get());
  }
  // The error code is not examined: a folder that could not be created shows up as a failed write
  // in the loop below.
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const auto& [field, entries] : groups) {
    const std::string name = RepositoryFileName(field);
    if (name.empty()) continue;
    std::string text;
    for (const OBSERVATION_ENTRY* entry : entries) WriteEntryLine80(text, *entry, nullptr, station, setup);
    const std::string path = folder + "/" + name;
    // The first failure ends the export, and files already written for earlier designations stay
    // as they are.
    if (!(overwrite ? WriteTextAtomic(path, text) : AppendToFile(path, text))) {
      MessageBox("Error", "Could not open file for writing", MessageBoxStyle::kCritical);
      return false;
    }
  }
  return true;
}

bool CObsListADESDlg::DatasetOutputDir(std::string* dir, bool* review) const {
  DATASET_RUN run;
  // An attended dataset run gives a folder only while its review is active. On false neither
  // output is set.
  if (!GetDatasetRun(run) || !(run.reviewActive || IsUnattended())) return false;
  *dir = run.outputDir;
  *review = run.reviewActive;
  return true;
}

void CObsListADESDlg::FailDatasetOutput(const char* function, const std::string& what,
                                        const std::string& path) {
  ShowInfoMessage(std::string(function) + ": " + what);
  ShowInfoMessage(std::string(function) + ": Path='" + path + "'");
  m_exit(1);
}

void CObsListADESDlg::HandleMsgObsListADESSave(int track) {
  std::string outputDir;
  bool review = false;
  if (!DatasetOutputDir(&outputDir, &review)) return;
  char folder[64];
  // The track number is padded to five digits: track 42 goes to "/tracks/t00042", or to
  // "/tracks-cm/t00042" in a review.
  std::snprintf(folder, sizeof folder, review ? "/tracks-cm/t%05i" : "/tracks/t%05i", track);
  const std::string dir = outputDir + folder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = dir + "/observations.obs";
  if (!WriteObservationsObs(m_entries, path)) {
    FailDatasetOutput("HandleMsgObsListADESSave",
                      "Failed to save observations for track " + std::to_string(track), path);
  }
}

void CObsListADESDlg::HandleMsgObsListADESGenReport() {
  std::string outputDir;
  bool review = false;
  if (!DatasetOutputDir(&outputDir, &review)) return;
  Reset(false);
  // Brings the entries of each track together in time order; entries equal in both keys keep their
  // staging order. strcmp orders by character, so "t10" comes before "t9".
  std::stable_sort(m_staging.begin(), m_staging.end(), [](const ObservationPtr& a, const ObservationPtr& b) {
    const int byTrack = std::strcmp(a->trkSub, b->trkSub);
    if (byTrack != 0) return byTrack < 0;
    return a->timeFirst < b->timeFirst;
  });
  for (auto& record : m_staging) m_entries.push_back(std::move(record));
  // The moves leave empty pointers behind, so the staging list has to be cleared before anything
  // reads it again.
  m_staging.clear();

  struct Output {
    const char* name;
    int selection;
    bool temporaryOnly;
  };
  static constexpr Output kReview[] = {{"generated_obs_all-cm.txt", REPORT_SELECT_ALL, true},
                                       {"generated_obs_only_known-cm.txt", REPORT_SELECT_KNOWN, true},
                                       {"generated_obs_only_unknown-cm.txt", REPORT_SELECT_UNKNOWN, true}};
  static constexpr Output kRun[] = {{"generated_obs_all.txt", REPORT_SELECT_ALL, true},
                                    {"generated_obs_only_known.txt", REPORT_SELECT_KNOWN, true},
                                    {"generated_obs_only_unknown.txt", REPORT_SELECT_UNKNOWN, true}};
  // Both tables hold the same three selections; the "-cm" names keep a review from replacing the
  // reports of the run itself.
  for (const Output& output : review ? std::span<const Output>(kReview) : std::span<const Output>(kRun)) {
    const std::string path = outputDir + "/" + output.name;
    // A report of no observation would be a header alone: it is not written.
    if (!ReportHasEntries(m_entries, output.selection)) {
      AddStatus(("HandleMsgObsListADESGenReport: No observations for '" + path + "'; not written").c_str(), false);
      continue;
    }
    if (!WriteMPC1992Report(m_reportHost, m_entries, output.selection, path, output.temporaryOnly, false)) {
      FailDatasetOutput("HandleMsgObsListADESGenReport", "Failed to generate report file", path);
      // Needed in case m_exit comes back: no further report is written after a failed one.
      return;
    }
  }
  // This additional report of known objects is written outside reviews only, with temporaryOnly
  // false. Its failure does not go to FailDatasetOutput, so it does not end the run.
  if (!review && ReportHasEntries(m_entries, REPORT_SELECT_KNOWN)) {
    WriteMPC1992Report(m_reportHost, m_entries, REPORT_SELECT_KNOWN,
                       outputDir + "/generated_obs_only_known_with_designations.txt", false, false);
  }
  Reset(false);
}
