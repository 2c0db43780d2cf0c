// Fast follow-up of Z.A.Z.O. tracks and the IOD report of a follow-up's observations.
#include "review/fast_follow_up.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/message_codes.h"
#include "core/user_notices.h"
#include "core/wnd.h"
#include "orbits/obj_known.h"
#include "reports/object_ident.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/observation_job.h"
#include "review/verify_track_dlg.h"

namespace {

// Flags of MSG_OBS_ADD_ENTRY: also to the reports; the entry belongs to a known object.
constexpr int64_t kFollowUpReported = 1;
// The flags are separate bits, so an entry of a known object is sent with 2 | 1 = 3 and one
// without an identity with 1.
constexpr int64_t kFollowUpKnown = 2;
constexpr size_t kFollowUpIdentSize = 50;

using FollowUpJob = std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)>;

// Measures the track into the job (made on the first call) and hands the observations on; false
// when the track gives no observation.
bool FollowUpTrack(FastFollowUpHost& host, const FAST_TRACK& track, int index, FollowUpJob& job) {
  CObsListADESDlg* list = host.GetObsListADES();
  if (list == nullptr) {
    ShowInfoMessage("CreateObservations(1): Unable to instantiate ObsListADES dialog");
    return false;
  }
  CVerifyTrackDlg* verify = host.GetVerifyTrack();
  if (verify == nullptr) {
    ShowInfoMessage("CreateObservations(2): Unable to instantiate VerifyTrack dialog");
    return false;
  }
  char trkSub[32];
  // The index is the zero-based position in the whole track list, unmarked tracks included, so the
  // eighth track gets "C00007".
  std::snprintf(trkSub, sizeof trkSub, "C%05i", index);
  OBSERVATION_JOB* made = VerifyTrack::CreateObservations(verify->GetHost(), verify, job.get(), nullptr, nullptr, &track,
                                                          track.hitCount, "", "", trkSub, false, nullptr,
                                                          kObservationModeADES, false);
  if (made == nullptr) return false;
  // Later calls pass the existing job in and may get the same pointer back. Resetting the owner to
  // the pointer it already holds would free the job while it is still in use, so ownership is
  // taken only of a different one.
  if (job.get() != made) job.reset(made);
  // An empty result counts as a failure, which lets the caller go on to the next marked track; the
  // job stays with the caller.
  if (job->observations.empty()) return false;
  char number[kFollowUpIdentSize], name[kFollowUpIdentSize];
  const bool known = GetTrackObjectIdent(track, number, name, sizeof number);
  for (ObservationPtr& entry : job->observations) {
    // Without an identity the entries keep whatever permID and provID the measurement gave them.
    if (known) {
      VerifyTrack::CopyBoundedText(entry->permID, sizeof entry->permID, number);
      VerifyTrack::CopyBoundedText(entry->provID, sizeof entry->provID, name);
    }
    ::SendMessage(list, MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(entry.get())),
                  known ? kFollowUpKnown | kFollowUpReported : kFollowUpReported);
  }
  // The list keeps what was just added: emptying it here would lose these and the user's own.
  ReportFirstAndLast(host, job->observations);
  // The entries are released only now, since the messages above carry raw pointers to them and the
  // report reads them too.
  VerifyTrack::FreeObservationList(*job);
  return true;
}

}  // namespace

void ReportFirstAndLast(IODFollowUpHost& host, ObservationList& entries) {
  if (entries.empty()) return;
  // Five entries lose positions 1 to 3 and keep 0 and 4. The size test also protects a single
  // entry, for which the range would run backwards. The caller's own list is shortened, so
  // anything that needs the middle entries must come before this call.
  if (entries.size() > 2) entries.erase(entries.begin() + 1, entries.end() - 1);
  host.ShowIODReportForObs(entries);
  host.RequestInitialTLE(true, true, true);
}

bool GetTrackObjectIdent(const FAST_TRACK& track, char* number, char* name, size_t size) {
  std::memset(number, 0, size);
  std::memset(name, 0, size);
  // A matched satellite takes precedence: once it has a number, the known object is not consulted,
  // even if normalising the satellite's texts returns false.
  if (track.satNumber != nullptr) {
    // The track's texts are read up to kFastSatTextSize bytes and may fill that length without a
    // terminator; the extra zeroed byte ends the copy.
    char rawNumber[kFastSatTextSize + 1] = {}, rawName[kFastSatTextSize + 1] = {};
    std::memcpy(rawNumber, track.satNumber, strnlen(track.satNumber, kFastSatTextSize));
    if (track.satName != nullptr) std::memcpy(rawName, track.satName, strnlen(track.satName, kFastSatTextSize));
    return NormalizeObjectIdent(rawNumber, rawName, number, name, size);
  }
  if (track.knownObject == nullptr) return false;
  return NormalizeObjectIdent(track.knownObject->number, track.knownObject->name, number, name, size);
}

bool FastFollowUp(FastFollowUpHost& host, const FastTrackList& tracks) {
  // One job serves all attempts and is freed by its deleter on either return.
  FollowUpJob job(nullptr, VerifyTrack::FreeObservationJob);
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i]->selected == 0) continue;
    if (FollowUpTrack(host, *tracks[i], static_cast<int>(i), job)) return true;
    // Drops what a failed attempt left, so that the next track's observations do not mix with it;
    // the job itself is reused.
    if (job) VerifyTrack::FreeObservationList(*job);
    ShowInfoMessage("CreateObservations(1): Error creating observations for track index " + std::to_string(i));
  }
  return false;
}
