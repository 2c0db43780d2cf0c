// The Z.A.Z.O. results' satellite match, CSV lists, track files and the actions on the selected
// tracks (follow-up, TLE propagator, top matches).
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "review/fast_follow_up.h"
#include "review/fast_track_artsat_match.h"
#include "review/fast_track_exports.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/fast_tracker_sat_host.h"
#include "satellites/plot_sat_top_matches_dlg.h"
#include "satellites/tle_propagator_dlg.h"

// A satellite match works on copies of the tracks taken when it starts, so that a list emptied
// meanwhile (a new run, a track file) loses nothing; the copies' results go into the records the
// list still holds, on the main thread. What the copies hold is released with the job.
struct FastSatMatchJob {
  // Addresses into the controller's list, paired by index with copies. They may dangle once the
  // match has run, so OnSatMatchDone looks them up in the live list before dereferencing one.
  std::vector<FAST_TRACK*> records;
  std::vector<FAST_TRACK> copies;  // without references, then with their own candidates and texts

  ~FastSatMatchJob() {
    // Frees what the copies still hold: everything when the message is dropped, but only the
    // unapplied results after OnSatMatchDone, which nulls each pointer it moves out.
    for (FAST_TRACK& copy : copies) FreeFastTrackOwned(copy);
  }
};

// Gathers the tracks, site and image times on the main thread, so the worker reads neither the
// controller's list nor this window. The results come back through a posted message that
// OnSatMatchDone takes apart.
bool CFastTrackerResultsDlg::StartMatchArtSats() {
  if (m_bSatBusy) {
    MessageBox("Error", "Matching in progress -- please wait.", MessageBoxStyle::kCritical);
    return false;
  }
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  if (sat == nullptr) return false;
  auto job = std::make_unique<FastSatMatchJob>();
  for (const auto& track : m_pHost->GetFastTracks()) {
    job->records.push_back(track.get());
    job->copies.push_back(FastTrackWithoutReferences(*track));
  }
  ArtSatMatchRun run;
  run.custom = m_bCustom;
  run.customLatitude = m_custom.latitude;
  run.customLongitude = m_custom.longitude;
  run.customHeight = m_custom.height;
  run.customTime = m_custom.t1;
  run.hasObservatory = sat->GetObservatorySite(&run.latitude, &run.longitude, &run.height);
  // ComputeDateObsMidpointOfDataset writes a status line when there is no observatory profile, so
  // it is called only when one exists. A custom run carries its own time in customTime.
  if (run.hasObservatory && !m_bCustom) run.datasetMidTime = ComputeDateObsMidpointOfDataset();
  // A null image still adds a 0, which keeps entry i the time of image i.
  for (const CImgData* image : m_pHost->GetImages()) run.imageMidTimes.push_back(image ? MidTimeOfImage(*image) : 0);
  run.processorCount = sat->GetProcessorCount();
  run.fetchCandidates = sat->OnlineQueryRunner();

  // Stays up until OnSatMatchDone lowers it, so a second start is refused until the results have
  // been applied, not merely computed.
  m_bSatBusy = true;
  // The worker gets this handle instead of the window's address, because the match can outlast the
  // window.
  const WndHandle self(this);
  // Ownership crosses to the worker as a raw pointer; the lambda's first statement puts it back
  // into a unique_ptr.
  FastSatMatchJob* running = job.release();
  platform::DispatchAsync([running, run = std::move(run), self] {
    std::unique_ptr<FastSatMatchJob> held(running);
    std::vector<FAST_TRACK*> tracks;
    // These pointers stay valid because copies is not resized after the start.
    for (FAST_TRACK& copy : held->copies) tracks.push_back(&copy);
    // A std::exception is logged and the message is still posted; without it m_bSatBusy would stay
    // set and block every later match.
    try {
      RunArtSatMatch(tracks, run);
    } catch (const std::exception& e) {
      AddStatusString(std::string("ArtSat match: Error: ") + e.what());
    }
    // A window closed meanwhile drops the message, and the job with it.
    self.Deliver(MessageEnvelope::WithLParam(MSG_REFRESH_LIST, 1, MessagePayload::Object(std::move(held))),
                 MessageDelivery::kPost);
  });
  return true;
}

// Takes ownership of the job and lowers the busy flag before any early return, so a message
// without a job also ends the busy state.
void CFastTrackerResultsDlg::OnSatMatchDone(int64_t jobParam) {
  std::unique_ptr<FastSatMatchJob> job = TakeMessageObject<FastSatMatchJob>(jobParam);
  m_bSatBusy = false;
  if (!job || m_pHost == nullptr) return;
  // Addresses now in the list. If the match began with A, B and C and the list now holds A and C,
  // B's result is skipped and freed with the job. The lookup comes first in the test below, so a
  // freed record is never read.
  std::unordered_set<const FAST_TRACK*> present;
  for (const auto& track : m_pHost->GetFastTracks()) present.insert(track.get());
  for (size_t i = 0; i < job->records.size(); ++i) {
    FAST_TRACK* record = job->records[i];
    FAST_TRACK& copy = job->copies[i];
    // Freed since the match started, or another track made at the same address.
    if (present.count(record) == 0 || !SameFastTrack(*record, copy)) continue;
    // The earlier match is released before its pointers are overwritten, even if the new one found
    // nothing. The exchanges then leave null in the copy, so the job's destructor cannot free the
    // same data again.
    FreeFastTrackOwned(*record);
    record->satCandidates = std::exchange(copy.satCandidates, nullptr);
    record->satNumber = std::exchange(copy.satNumber, nullptr);
    record->satName = std::exchange(copy.satName, nullptr);
    record->satRate = copy.satRate;
    record->satPA = copy.satPA;
    record->satGroupCode = copy.satGroupCode;
    record->offset = copy.offset;
  }
}

bool CFastTrackerResultsDlg::ExportTracksCSV(const std::string& pathAll, const std::string& pathKnown,
                                             const std::string& pathUnknown, int count) {
  if (m_pHost == nullptr || FirstImage() == nullptr) return false;
  return WriteFastTrackCsvFiles(m_pHost->GetFastTracks(), pathAll, pathKnown, pathUnknown, count);
}

void CFastTrackerResultsDlg::ExportTracksCSVFromMenu(const std::string& path) {
  if (ExportTracksCSV(path, "", "", -1)) {
    MessageBox("Info", "Export OK", MessageBoxStyle::kInfo);
  } else {
    MessageBox("Error", "Export failed\r\nMake sure the CSV file is not currently open by another process",
               MessageBoxStyle::kCritical);
  }
}

// A missing satellite host or first image returns false silently; only a failed write shows its
// error text.
bool CFastTrackerResultsDlg::SaveTrackFiles(const std::string& pathAll, const std::string& pathKnown,
                                            const std::string& pathUnknown, int count) {
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  const CImgData* first = FirstImage();
  if (sat == nullptr || first == nullptr) return false;
  FastTrackFileSave save;
  save.pathAll = pathAll;
  save.pathKnown = pathKnown;
  save.pathUnknown = pathUnknown;
  save.count = count;
  sat->GetTrackFileFacts(&save);
  std::string error;
  if (SaveFastTrackFiles(m_pHost->GetFastTracks(), *first, save, &error)) return true;
  ShowNotice(error);
  return false;
}

void CFastTrackerResultsDlg::SaveTrackFilesFromMenu(const std::string& path) {
  if (SaveTrackFiles(path, "", "", -1)) MessageBox("Info", "Save OK", MessageBoxStyle::kInfo);
}

// Turns the row selection into flags on the records, clearing old flags first. m_pHost must not be
// null; the callers ensure this by getting the satellite host through it.
void CFastTrackerResultsDlg::MarkSelectedTracks() {
  for (const auto& track : m_pHost->GetFastTracks()) track->selected = 0;
  for (int row : m_selectedRows) {
    // Skips indexes outside the table: with rows 0 and 5 selected and three rows present, only row
    // 0 is marked.
    if (row >= 0 && static_cast<size_t>(row) < m_rows.size() && m_rows[static_cast<size_t>(row)].track != nullptr)
      m_rows[static_cast<size_t>(row)].track->selected = 1;
  }
}

void CFastTrackerResultsDlg::CreateObservations() {
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  if (sat == nullptr) return;
  MarkSelectedTracks();
  // The whole list is passed; the flags just set carry the selection.
  FastFollowUp(*sat, m_pHost->GetFastTracks());
}

void CFastTrackerResultsDlg::AddToTLEPropagator() {
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  if (sat == nullptr) return;
  MarkSelectedTracks();
  CTLEPropagatorDlg* propagator = sat->GetTLEPropagator();
  if (propagator == nullptr) return;
  for (const auto& track : m_pHost->GetFastTracks()) {
    const FastSatCandidateList* list = FastTrackSatCandidates(*track);
    // Only the first candidate of each marked track is added. The empty test must precede front(),
    // which is undefined on an empty list.
    if (track->selected != 0 && list != nullptr && !list->empty()) propagator->AddTLE(&list->front().satellite);
  }
}

void CFastTrackerResultsDlg::ShowTopMatches() {
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  if (sat == nullptr) return;
  MarkSelectedTracks();
  // Shows one track only, the first marked one in list order, not table order. If the list holds A
  // then B, the table is sorted B then A and both are selected, A is shown.
  for (const auto& track : m_pHost->GetFastTracks()) {
    if (track->selected == 0) continue;
    CPlotSatTopMatchesDlg* top = sat->ShowTopMatches();
    if (top == nullptr) return;
    // Stays empty for a track without candidates, which is still shown with its speed and PA.
    ArtSatPosList candidates;
    if (const FastSatCandidateList* list = FastTrackSatCandidates(*track)) {
      for (const FastSatCandidate& c : *list) candidates.push_back(c.satellite);
    }
    top->SetTrack(&candidates, track->speed, track->pa);
    top->RefreshTable();
    return;
  }
}

void CFastTrackerResultsDlg::ShowArtSatMatchSettings() {
  FastTrackerSatHost* sat = m_pHost != nullptr ? m_pHost->GetSatelliteHost() : nullptr;
  if (sat != nullptr) sat->ShowArtSatMatchSettings();
}
