// Writing the selected observations of a list.
#include "reports/selected_observations.h"

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "reports/mpc1992_report.h"
#include "reports/report_setup.h"

// Formats the marked entries into a string in memory first and only then touches the file, so a
// failed setup leaves an existing file alone. The results are handed out last: after a failed
// write *text is empty and *first is null. The pointer given in *first belongs to an entry of the
// list and is valid only as long as that entry lives.
bool WriteSelectedObservations(ReportHost* host, const std::string& path, std::string* text,
                               const ObservationList& list, const OBSERVATION_ENTRY** first, int kind) {
  if (first) *first = nullptr;
  REPORT_SETUP setup;
  if (!GatherReportSetup(host, setup, "Please specify Observatory information\r\nGo to Settings->Observatory")) {
    return false;
  }
  if (text) text->clear();
  const LINE80_STATION station = EntryLineStation(setup.observatory);
  const OBSERVATION_ENTRY* firstMarked = nullptr;
  std::string lines;
  for (const ObservationPtr& entry : list) {
    if (entry->selected == 0) continue;
    if (firstMarked == nullptr) firstMarked = entry.get();
    // With kind 5, marked entries A, B and C are all written with A passed along; other kinds pass
    // null.
    WriteEntryLine80(lines, *entry, kind == kSelectedKindCommonDesignation ? firstMarked : nullptr, station, setup);
  }
  if (!path.empty()) {
    AtomicFileWriter writer(path);
    if (!writer.Write(lines.data(), lines.size()) || !writer.Commit()) {
      MessageBox("Error", ("Could not write the selected observations to '" + path + "'").c_str(),
                 MessageBoxStyle::kCritical);
      return false;
    }
  }
  if (text) *text = std::move(lines);
  if (first) *first = firstMarked;
  return true;
}
