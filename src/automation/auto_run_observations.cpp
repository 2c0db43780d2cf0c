// The observation step of an unattended run: one worker walks the kept tracks, measures each
// synthetic track's "A", "B" and "C" tracklets of one, two and three parts, or each Z.A.Z.O.
// track's hits as one "C" tracklet, and hands them to the ADES list, which writes the track's
// observations into its track folder.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "automation/override_getters.h"
#include "core/atomic_file_writer.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/fast_follow_up.h"
#include "review/observation_job.h"
#include "review/observation_recheck.h"
#include "review/track_navigator_dlg.h"
#include "review/verify_track_dlg.h"
#include "review/verify_track_snapshots.h"
#include "tracking/img_track.h"

namespace {

// Kinds of MSG_PROGRESS_GENERIC used here.
constexpr int64_t kProgressRaisePos = 6;
constexpr int64_t kProgressToFront = 7;

// Flags of MSG_OBS_ADD_ENTRY: the entry has a known object; the entry also goes to the reports.
constexpr int64_t kEntryKnown = 2;
constexpr int64_t kEntryReported = 1;
// The entries of the one- and two-part tracklets come first; the three-part ones are reported.
constexpr size_t kEntriesBeforeReported = 3;

constexpr size_t kIdentSize = 64;

std::string TrackletName(char prefix, int index) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%05i", prefix, index);
  return text;
}

int64_t Param(const void* pointer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)); }

// The run log's line for an observation of track `index`.
std::string ObservationLogLine(int index, const OBSERVATION_ENTRY& entry) {
  return "CreateObservations: track " + std::to_string(index) + ": " + entry.trkSub + " RA " + entry.raText + ", Dec " +
         entry.decText;
}

}  // namespace

CAutoRunDlg::~CAutoRunDlg() {
  if (overrideSourceInstalled_) {
    SetOverrideConfigSource(nullptr);
    SetAutoRunLogWriter(nullptr);
  }
  if (watchingWrites_) SetWriteFailureObserver(nullptr);
}

int CAutoRunDlg::GetNumTracksAvailable() const {
  if (!IsSyntheticTracker()) return host_->GetFastTrackCount();
  CImgData* reference = host_->GetReferenceImage();
  if (reference == nullptr) {
    WriteLog("GetNumTracksAvailable(1): pListTracks is NULL");
    return 0;
  }
  return static_cast<int>(host_->GetTrackList().size());
}

CObsListADESDlg* CAutoRunDlg::ObservationList() {
  // A write the list cannot make ends the run once the current track is done, through Exit on the
  // main thread: leaving the process from inside the list would strand the worker that waits for
  // it.
  if (CObsListADESDlg* list = host_->OpenObservationList()) {
    list->SetExitHandler([this](int) { obsOutputFailed_ = true; });
    return list;
  }
  // Without the list's window the run keeps its own list, whose failed writes end the run the
  // same way.
  if (!ownObsList_) {
    ownObsList_ = std::make_unique<CObsListADESDlg>();
    ownObsList_->SetReportHost(host_->GetReportHost());
    ownObsList_->SetExitHandler([this](int) { obsOutputFailed_ = true; });
  }
  return ownObsList_.get();
}

CVerifyTrackDlg* CAutoRunDlg::VerifyTrackLogic() {
  if (CVerifyTrackDlg* verify = host_->OpenVerifyTrack()) return verify;
  if (!ownVerifyTrack_) ownVerifyTrack_ = std::make_unique<CVerifyTrackDlg>(host_->GetVerifyTrackHost());
  return ownVerifyTrack_.get();
}

bool CAutoRunDlg::IsProgressAborted() const {
  // The window belongs to the main thread, which may close it at any time.
  bool aborted = false;
  platform::RunOnMainSync([this, &aborted] { aborted = host_->IsProgressAborted(); });
  return aborted;
}

void CAutoRunDlg::CreateObservationsOnWorker(CImgData* reference, int count) {
  const bool fast = !IsSyntheticTracker();
  const size_t total = fast ? host_->GetFastTracks().size() : host_->GetTrackList().size();
  for (size_t i = 0; i < total; ++i) {
    const int index = static_cast<int>(i);
    if (IsProgressAborted() || obsOutputFailed_) return;
    host_->PostProgress(kProgressRaisePos, index);
    if (index >= count) return;
    const bool ok = fast ? CreateObservationsForTrack(index, reference, *host_->GetFastTracks()[i])
                         : CreateObservationsForTrack(index, reference, *host_->GetTrackList()[i]);
    if (i == 0) host_->PostProgress(kProgressToFront, 0);
    if (!ok) {
      std::lock_guard<std::mutex> lock(obsMutex_);
      WriteLog("CreateObservations(1): Error creating observations for track index " + std::to_string(index));
    }
  }
}

bool CAutoRunDlg::ObservationWindows(CObsListADESDlg** list, CVerifyTrackDlg** verify) {
  std::lock_guard<std::mutex> lock(obsMutex_);
  platform::RunOnMainSync([&] {
    *list = ObservationList();
    *verify = VerifyTrackLogic();
    // The snapshots read the track's entries from the list this run fills.
    if (*verify != nullptr && (*verify)->GetObservationList() == nullptr) (*verify)->SetObservationList(*list);
  });
  if (*list == nullptr) {
    WriteLog("CreateObservations(1): Unable to instantiate ObsListADES dialog");
    return false;
  }
  if (*verify == nullptr) {
    WriteLog("CreateObservations(2): Unable to instantiate VerifyTrack dialog");
    return false;
  }
  return true;
}

bool CAutoRunDlg::CreateObservationsForTrack(int index, CImgData* reference, const IMG_TRACK& track) {
  CObsListADESDlg* list = nullptr;
  CVerifyTrackDlg* verify = nullptr;
  if (!ObservationWindows(&list, &verify)) return false;
  return AddTrackEntries(index, reference, track, list, verify);
}

bool CAutoRunDlg::CreateObservationsForTrack(int index, CImgData* reference, const FAST_TRACK& track) {
  CObsListADESDlg* list = nullptr;
  CVerifyTrackDlg* verify = nullptr;
  if (!ObservationWindows(&list, &verify)) return false;
  return AddFastTrackEntries(index, reference, track, list, verify);
}

bool CAutoRunDlg::AddFastTrackEntries(int index, CImgData* reference, const FAST_TRACK& track, CObsListADESDlg* list,
                                      CVerifyTrackDlg* verify) {
  char number[kIdentSize], name[kIdentSize];
  const bool known = GetTrackObjectIdent(track, number, name, kIdentSize);
  // One job over every hit of the track, without the lock.
  const std::string tracklet = TrackletName('C', index);
  OBSERVATION_JOB* made =
      VerifyTrack::CreateObservations(verify->GetHost(), verify, nullptr, reference, nullptr, &track, track.hitCount,
                                      number, name, tracklet.c_str(), known, nullptr, kObservationModeADES, false);
  if (made == nullptr) {
    std::lock_guard<std::mutex> lock(obsMutex_);
    WriteLog("CreateObservations(3): VerifyTrackDlg returned NULL from CreateObservations");
    return false;
  }
  std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)> held(made, VerifyTrack::FreeObservationJob);
  if (made->observations.empty()) return false;
  std::lock_guard<std::mutex> lock(obsMutex_);
  // Every observation of a Z.A.Z.O. track goes to the reports.
  const int64_t flag = (known ? kEntryKnown : 0) + kEntryReported;
  for (const ObservationPtr& entry : made->observations) {
    ::SendMessage(list, MSG_OBS_ADD_ENTRY, Param(entry.get()), flag);
    WriteLog(ObservationLogLine(index, *entry));
  }
  if (!settings_.skipSnapshots) ::SendMessage(verify, MSG_VERIFY_TRACK, Param(&track), index + kVerifyFastTrackBase);
  ::SendMessage(list, MSG_OBS_LIST_ADES_SAVE, 0, index);
  ::SendMessage(list, MSG_OBS_LIST_RESET, 0, 0);
  return !obsOutputFailed_;
}

bool CAutoRunDlg::AddTrackEntries(int index, CImgData* reference, const IMG_TRACK& track, CObsListADESDlg* list,
                                  CVerifyTrackDlg* verify) {
  char number[kIdentSize], name[kIdentSize];
  const bool known = VerifyTrack::TrackObjectIdent(track, number, name, kIdentSize);
  // The jobs run without the lock; each continues the previous one's job with one more part.
  OBSERVATION_JOB* job = nullptr;
  const char prefixes[] = {'A', 'B', 'C'};
  for (int parts = 1; parts <= 3; ++parts) {
    const std::string tracklet = TrackletName(prefixes[parts - 1], index);
    OBSERVATION_JOB* made =
        VerifyTrack::CreateObservations(verify->GetHost(), verify, job, reference, &track, parts, number, name,
                                        tracklet.c_str(), known, nullptr, kObservationModeADES, false);
    if (made == nullptr) {
      std::lock_guard<std::mutex> lock(obsMutex_);
      WriteLog("CreateObservations(3): VerifyTrackDlg returned NULL from CreateObservations");
      VerifyTrack::FreeObservationJob(job);
      return false;
    }
    job = made;
  }
  std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)> held(job, VerifyTrack::FreeObservationJob);
  if (job->observations.empty()) return false;
  // Points off the track's line are measured again on star-cleaned pixels, outside the lock.
  const std::vector<ObservationRecheck> checks = RecheckObservationsAgainstMotion(*job);
  std::lock_guard<std::mutex> lock(obsMutex_);
  for (size_t k = 0; k < job->observations.size(); ++k) {
    const int64_t flag = (known ? kEntryKnown : 0) + (k >= kEntriesBeforeReported ? kEntryReported : 0);
    const OBSERVATION_ENTRY& entry = *job->observations[k];
    const ObservationRecheck& check = checks[k];
    const std::string line = ObservationLogLine(index, entry);
    char text[200];
    if (!check.fit.fits) {
      std::snprintf(text, sizeof text, "%.1f arcsec from the line of the track's other observations (limit %.1f)",
                    check.fit.residualArcsec, check.fit.limitArcsec);
      std::string reason = text;
      if (check.remeasured) {
        reason += ", as re-measured on the star-cleaned stamp";
      } else if (check.ownLightFrames >= 0) {
        reason += "; the track's own light covers its aperture, so it is not measured on star-cleaned pixels";
      } else if (check.cleanedTried) {
        reason += ", also on the star-cleaned stamp";
      }
      WriteLog(line + " left out: " + reason);
      ++leftOutObservations_;
      continue;
    }
    if (check.movedByStar) {
      std::snprintf(text, sizeof text,
                    " left out: a star's light in its aperture moved it %.2f arcsec from its position on the "
                    "star-cleaned stamp (its uncertainty %.2f)",
                    check.movedArcsec, check.uncertaintyArcsec);
      WriteLog(line + text);
      ++leftOutObservations_;
      continue;
    }
    ::SendMessage(list, MSG_OBS_ADD_ENTRY, Param(&entry), flag);
    std::string note;
    if (check.remeasured) {
      std::snprintf(text, sizeof text,
                    " re-measured on the star-cleaned stamp: %.1f arcsec from the line of the track's other "
                    "observations, %.1f as first measured (limit %.1f)",
                    check.fit.residualArcsec, check.plainFit.residualArcsec, check.fit.limitArcsec);
      note = text;
    } else if (check.magnitudeCleaned) {
      note = " magnitude measured on the star-cleaned stamp: a star's light in its aperture";
    } else if (check.magnitudeBlank) {
      note = " magnitude left blank: a star's light in its aperture, and no star-cleaned measurement";
    } else if (check.ownLightFrames >= 0) {
      std::snprintf(text, sizeof text,
                    " measured as first measured: the track's own light covers its aperture in all but %d of the "
                    "%d frames, too few to judge a star's light",
                    check.ownLightFrames, check.setFrames);
      note = text;
    }
    WriteLog(line + note);
  }
  // Snapshots: the verify-track logic renders the track's pictures into its track folder, reading
  // the entries just added to the list.
  if (!settings_.skipSnapshots) ::SendMessage(verify, MSG_VERIFY_TRACK, Param(&track), index);
  ::SendMessage(list, MSG_OBS_LIST_ADES_SAVE, 0, index);
  ::SendMessage(list, MSG_OBS_LIST_RESET, 0, 0);
  return !obsOutputFailed_;
}
