// The list's quality analysis: every track (a run of equal trkSub) in turn gets its published
// observations downloaded and an orbit fitted by the local orbit program; the residuals of each fit
// near the track go to "qa_resids.txt" for the quality analysis window.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/progress_residuals_dlg.h"
#include "core/status_log.h"
#include "orbits/settings_find_orb.h"
#include "reports/download_designation.h"
#include "reports/mpc1992_report.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/quality_residuals.h"
#include "reports/report_host.h"
#include "reports/report_setup.h"
#include "reports/report_sources.h"
#include "reports/selected_observations.h"

namespace {

// Runs the analysis as a chain of messages instead of a loop, with m_quality holding the position
// between steps. StartQualityAnalysis empties the residuals file and starts the first track.
// AnalyzeQuality writes a track's observations and requests the download, OnObservationsDownloaded
// starts the fit, and OnQualityNext appends the residuals and moves on. After the last track
// CompleteQualityAnalysis sets m_bQualityDone and opens the result window; an abort opens that
// window without setting the flag.
constexpr const char* kQualityResidualsFile = "qa_resids.txt";
constexpr const char* kQualityAnalysisWindow = "WndQualityAnalysis";

bool QualitySameTrack(const OBSERVATION_ENTRY& a, const OBSERVATION_ENTRY& b) {
  // Two empty texts are equal, so neighbouring entries without a trkSub count as one track.
  return std::strncmp(a.trkSub, b.trkSub, kObsTextSize) == 0;
}

// The end of the run of equal trkSub that starts at begin.
size_t QualityTrackEnd(const ObservationList& list, size_t begin) {
  // begin must be a valid index. The result is at least begin + 1, so a loop stepping by it moves
  // forward. Only neighbours are joined: the trkSub sequence A, A, B, A is three tracks, ending at
  // 2, 3 and 4.
  size_t end = begin + 1;
  while (end < list.size() && QualitySameTrack(*list[end], *list[begin])) ++end;
  return end;
}

int CountQualityTracks(const ObservationList& list) {
  int count = 0;
  for (size_t begin = 0; begin < list.size(); begin = QualityTrackEnd(list, begin)) ++count;
  return count;
}

// Whole seconds of an entry's mid time under the profile's time-stamp rule.
int64_t QualityEntrySeconds(const MID_EXPOSURE_RULE& rule, const OBSERVATION_ENTRY& e) {
  double t = 0;
  MidTimeOfPair(rule, &t, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
  return static_cast<int64_t>(std::floor(t));
}

void QualityStatus(const char* text) { AddStatusString(text); }

bool AppendQualityRows(const std::string& rows) {
  std::string path;
  if (!GetAppDataFilePath(kQualityResidualsFile, path)) return false;
  // Append mode keeps the rows of the tracks before this one; StartQualityAnalysis has emptied the
  // file for the run.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  const bool written = std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
  // fclose stands first so that the file is closed even after a short write, and its result counts
  // because buffered data may reach the disk only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace

// Compares addresses without reading through the pointer, so it can be asked about an entry that
// has since been deleted. The list's size means not found, and callers test for that.
size_t CObsListADESDlg::IndexOfEntry(const OBSERVATION_ENTRY* entry) const {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].get() == entry) return i;
  }
  return m_entries.size();
}

void CObsListADESDlg::StartQualityAnalysis() {
  SETTINGS_FIND_ORB orbitProgram;
  ReadFindOrbSettings(&orbitProgram);
  if (orbitProgram.mode != kFindOrbModeLocal) {
    MessageBox("Error",
               "This feature requires a local Find_Orb binary to be installed.\r\nGo to Settings->Find_Orb",
               MessageBoxStyle::kCritical);
    return;
  }
  if (!FileExists(orbitProgram.path)) {
    MessageBox("Error",
               "The specified path to the Find_Orb binary does not appear to be valid.\r\nGo to "
               "Settings->Find_Orb",
               MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Info",
                 "Quality Analysis will identify the residuals of each observation\r\nThis process may take "
                 "awhile -- proceed?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  // Drops what an earlier run left, above all finished, which would make AnalyzeNextQualityTrack
  // return at once.
  m_quality = OBS_LIST_QUALITY_STATE{};
  m_quality.trackCount = CountQualityTracks(m_entries);
  std::string path;
  if (!GetAppDataFilePath(kQualityResidualsFile, path) || !WriteFileAtomic(path, {})) {
    MessageBox("Error", ("Could not create '" + path + "'").c_str(), MessageBoxStyle::kCritical);
    return;
  }
  if (CProgressResidualsDlg* progress = m_pListHost ? m_pListHost->GetProgressResiduals(true) : nullptr) {
    // Clears an earlier abort request, which would otherwise end this run after its first fitted
    // track.
    progress->SetAborting(false);
    progress->SetProgress(0, m_quality.trackCount);
  }
  AnalyzeNextQualityTrack();
}

bool CObsListADESDlg::AnalyzeNextQualityTrack() {
  if (m_quality.finished) return false;
  // Nothing left to analyse (an empty list, or the rest deleted meanwhile): no message will come,
  // so the analysis ends now.
  const size_t begin = m_quality.next ? IndexOfEntry(m_quality.next) : 0;
  if (begin >= m_entries.size()) {
    m_quality.finished = true;
    CompleteQualityAnalysis();
    return true;
  }
  const size_t end = QualityTrackEnd(m_entries, begin);
  if (end >= m_entries.size()) {
    // Set before the last track starts, so that the message ending that track leads
    // ContinueQualityAnalysis to the completion instead of another track.
    m_quality.finished = true;
    return AnalyzeQuality(begin, end);
  }
  if (!AnalyzeQuality(begin, end)) return false;
  // The next track is remembered by its first entry, not by an index, because the list can change
  // before the next message. With tracks A, A, B the first call gets begin 0 and end 2 and stores
  // the entry of B.
  m_quality.next = m_entries[end].get();
  return true;
}

void CObsListADESDlg::ContinueQualityAnalysis() {
  if (m_quality.finished) {
    CompleteQualityAnalysis();
    return;
  }
  if (!AnalyzeNextQualityTrack()) m_quality.finished = true;
}

void CObsListADESDlg::CompleteQualityAnalysis() {
  m_bQualityDone = true;
  FinishQualityAnalysis();
  RefreshTable();  // the rows take their quality colours
}

void CObsListADESDlg::FinishQualityAnalysis() {
  if (m_pListHost == nullptr) return;
  m_pListHost->HideProgressResiduals();
  m_pListHost->ShowWindowByName(kQualityAnalysisWindow);
}

bool CObsListADESDlg::AnalyzeQuality(size_t begin, size_t end) {
  REPORT_CATALOG_SETTINGS catalog;
  if (!GetReportCatalogSettings(false, catalog)) {
    QualityStatus("AnalyzeQuality(0): Star catalog settings not initialized.");
    return false;
  }
  if (begin >= end || end > m_entries.size()) {
    QualityStatus("AnalyzeQuality(1): Obs list size < 1");
    return false;
  }
  if (m_pListHost == nullptr || !m_pListHost->HasExistingObservations()) {
    QualityStatus("AnalyzeQuality(2): Could not get existing observations object");
    return false;
  }
  std::string path;
  const bool havePath = GetAppDataFilePath(kSelectedObservationsFile, path);
  AtomicFileWriter file(havePath ? path : std::string());
  if (!havePath || !file.IsOpen()) {
    QualityStatus("AnalyzeQuality(3): Could not open file for writing");
    return false;
  }
  bool defined = false;
  const OBSERVATORY_INFO* observatory = m_reportHost ? m_reportHost->GetObservatory(&defined) : nullptr;
  if (observatory == nullptr || !defined) {
    QualityStatus("AnalyzeQuality(4): Please specify Observatory information (Settings->Observatory)");
    return false;
  }
  REPORT_SETUP setup;
  CompleteReportSetup(*m_reportHost, *observatory, setup);
  const LINE80_STATION station = EntryLineStation(setup.observatory);

  const OBSERVATION_ENTRY& first = *m_entries[begin];
  // The track's two end entries are kept for WriteQualityResiduals, which runs after the download
  // and the fit and looks up their places again.
  m_quality.first = &first;
  m_quality.last = m_entries[end - 1].get();
  // The length is bounded by the array, so a trkSub without a NUL is still copied correctly.
  m_quality.trackId.assign(first.trkSub, strnlen(first.trkSub, sizeof first.trkSub));
  std::string lines;
  for (size_t i = begin; i < end; ++i) WriteEntryLine80(lines, *m_entries[i], nullptr, station, setup);
  if (!file.Write(lines.data(), lines.size()) || !file.Commit()) {
    QualityStatus("AnalyzeQuality(3): Could not open file for writing");
    return false;
  }
  m_selectedPath = path;
  // True means only that the download has started; its outcome arrives in OnObservationsDownloaded
  // with this same tag.
  return m_pListHost->BeginObservationDownload(EntryDownloadDesignation(first), kObsActionQualityTrack, false,
                                               false, this);
}

void CObsListADESDlg::OnObservationsDownloaded(bool success, int kind) {
  if (m_pListHost == nullptr) return;
  // Downloads begun for other actions arrive here too and must not advance the analysis. When a
  // track's own download fails, the chain goes straight to the next track, with no fit and no rows
  // for this one.
  if (kind != kObsActionQualityTrack) {
    ShowActionResult(success, kind);
  } else if (success) {
    m_pListHost->ComputeOrbitLocally(m_quality.trackId, this);
  } else {
    ContinueQualityAnalysis();
  }
}

void CObsListADESDlg::OnQualityNext() {
  ++m_quality.trackIndex;
  CProgressResidualsDlg* progress = m_pListHost ? m_pListHost->GetProgressResiduals(false) : nullptr;
  if (progress) progress->SetProgress(m_quality.trackIndex, m_quality.trackCount);
  if (m_pListHost == nullptr || !m_pListHost->HasExistingObservations()) return;
  WriteQualityResiduals();
  // The abort is looked at after the residuals are written, so the track just fitted is kept.
  // Without a progress window nobody can ask for an abort, and the run goes on.
  if (progress == nullptr || !progress->IsAbortRequested()) {
    ContinueQualityAnalysis();
  } else {
    FinishQualityAnalysis();
  }
}

void CObsListADESDlg::WriteQualityResiduals() {
  const ResidualLines* fit = m_pListHost->GetLastFitResiduals();
  if (fit == nullptr || m_reportHost == nullptr) return;
  const size_t firstIndex = IndexOfEntry(m_quality.first);
  const size_t lastIndex = IndexOfEntry(m_quality.last);
  // When either end entry was deleted during the fit, the track's time span is no longer known and
  // no rows are written.
  if (firstIndex >= m_entries.size() || lastIndex >= m_entries.size()) return;
  bool defined = false;
  const OBSERVATORY_INFO* observatory = m_reportHost->GetObservatory(&defined);
  if (observatory == nullptr) return;
  const MID_EXPOSURE_RULE rule = m_reportHost->GetMidExposureRule();
  // A copy is handed on, so the host's record of the last fit stays unchanged.
  ResidualLines records = *fit;
  // The selection receives the whole-second mid times of the track's first and last entries:
  // 1000.9 and 1600.2 go in as 1000 and 1600.
  const QUALITY_RESIDUAL_ROWS rows =
      SelectQualityResiduals(records, QualityEntrySeconds(rule, *m_entries[firstIndex]),
                             QualityEntrySeconds(rule, *m_entries[lastIndex]), EntryLineStation(*observatory).code);
  if (!AppendQualityRows(FormatQualityResidualRows(records, rows, m_quality.trackId))) {
    AddStatusString("Quality analysis: could not append to " + std::string(kQualityResidualsFile));
  }
}

// A plain average of the four time stamps, without the exposure rule that QualityEntrySeconds
// applies: 100 and 110 with 200 and 210 give (105 + 205) / 2 = 155. The result is 0 when either
// end entry has left the list.
int64_t CObsListADESDlg::GetQualityTrackMidTime() const {
  const size_t firstIndex = IndexOfEntry(m_quality.first);
  const size_t lastIndex = IndexOfEntry(m_quality.last);
  if (firstIndex >= m_entries.size() || lastIndex >= m_entries.size()) return 0;
  const OBSERVATION_ENTRY& a = *m_entries[firstIndex];
  const OBSERVATION_ENTRY& b = *m_entries[lastIndex];
  return static_cast<int64_t>(((a.timeFirst + a.timeLast) / 2 + (b.timeFirst + b.timeLast) / 2) / 2);
}
