// Observations from the navigator's selected tracks: the identity they get and the worker that
// measures them one track at a time with progress and cancel.
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/user_notices.h"
#include "platform/dispatch.h"
#include "reports/provisional_designation.h"
#include "review/track_navigator_dlg.h"

namespace {

std::string ObservationFixedText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

void NoticeFromWorker(TrackNavigatorHost& host, const std::string& text) {
  if (host.IsUnattended()) {
    WriteAutoRunLog(text);
  } else {
    MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
  }
}

// The worker: it touches only the host, its own track copies and the shared state, so that the
// navigator may close while it runs; its cancel flag then stops it before the next track.
void RunObservationJob(TrackNavigatorHost& host, const std::atomic<bool>& cancel, const std::vector<IMG_TRACK>& tracks) {
  std::string error;
  if (!host.PrepareObservationWindows(&error)) {
    NoticeFromWorker(host, error);
    return;
  }
  const int n = static_cast<int>(tracks.size());
  host.SendProgress(0, 0, "");
  host.SendProgress(1, 0, "");
  host.SendProgress(2, n, "");
  host.SendProgress(3, 0, "Creating Observations...");
  for (int i = 0; i < n; ++i) {
    if (cancel || host.IsProgressAborted()) break;
    host.CreateTrackObservations(tracks[i], CTrackNavigatorDlg::MakeObservationIdent(tracks[i]));
    host.SendProgress(4, i + 1, "");
  }
  host.RefreshObservationList();
  host.SendProgress(5, 0, "");
}

}  // namespace

TrackNavigatorHost::OBS_IDENT CTrackNavigatorDlg::MakeObservationIdent(const IMG_TRACK& track) {
  TrackNavigatorHost::OBS_IDENT ident;
  if (track.knownObject != nullptr) {
    ident.known = true;
    ident.number = ObservationFixedText(track.knownObject->number, sizeof track.knownObject->number);
    const std::string name = ObservationFixedText(track.knownObject->name, sizeof track.knownObject->name);
    if (IsProvisionalDesignation(name.c_str())) ident.name = name;
  }
  ident.tracklet = NextTrackletName();
  return ident;
}

void CTrackNavigatorDlg::CreateObservations() {
  if (IsBusy()) {
    ShowNotice(kNavBusyText);
    return;
  }
  TrackList* list = ReferenceTracks();
  if (list == nullptr) return;
  MarkSelectedTracks();
  VerifyTrack();
  if (!m_pHost->IsTrackFileOnly() && !m_pHost->HasStarCatalog()) {
    // No observations without magnitudes: made once the catalogue set in Settings has loaded.
    m_bCreateAfterCatalogLoad = m_bVerifyAfterCatalogLoad;
    m_bVerifyAfterCatalogLoad = false;
    return;
  }
  std::vector<IMG_TRACK> marked;
  for (const auto& track : *list) {
    if (track->selected != 0) marked.push_back(*track);
  }
  if (m_pHost->IsTrackFileOnly()) {
    for (const IMG_TRACK& track : marked) m_pHost->AddTrackToADESReport(track);
    return;
  }
  m_pObsState->cancel = false;
  m_pObsState->busy = true;
  platform::DispatchAsync([state = m_pObsState, host = m_pHost, tracks = std::move(marked)] {
    RunObservationJob(*host, state->cancel, tracks);
    state->busy = false;
  });
}
