// The verify-track window's logic: settings and count lists, track texts, part stacks, busy
// state, the job's completion and the start of an observation job for the ADES list.
#include "review/verify_track_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "image/image_manager_dlg.h"
#include "platform/main_thread.h"
#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/object_ident.h"
#include "reports/provisional_designation.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/tracklet_counter.h"
#include "review/snapshot_viewer_dlg.h"
#include "review/verify_track_snapshots.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Lets a user check one track and turn it into observations. The current track, set directly or
// through the navigator, is split into part stacks for the blink window; stored snapshots stand in
// when a track file has no images. Adding observations labels the track and starts a job, whose
// completion message brings the results back for the ADES list or the photometry set. The list and
// button handlers do nothing until a current track is set.
constexpr size_t kIdentSize = 50;

void Alert(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

void CopyText(char* out, size_t size, const std::string& text) {
  VerifyTrack::CopyBoundedText(out, size, text.c_str());
}

template <typename... Args>
std::string FormatVerify(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Item i stands for the count i + 1, which the combo handlers rely on. A maximum of 3 gives "1
// stack", "2 stacks", "3 stacks"; a maximum of 0 gives an empty list.
std::vector<std::string> CountItems(int maximum, const char* singular, const char* plural) {
  std::vector<std::string> items;
  for (int n = 1; n <= maximum; ++n) items.push_back(VerifyTrack::CountItemText(n, singular, plural));
  return items;
}

// The host of a window made without one: no images and no other windows.
class NoVerifyTrackHost : public VerifyTrackHost {
 public:
  CompStarList GetActiveCompStars() override { return {}; }
  void AddPhotometrySet(const std::vector<const OBSERVATION_ENTRY*>& /*observations*/) override {}
};

VerifyTrackHost& NoVerifyHost() {
  static NoVerifyTrackHost host;
  return host;
}

// Runs `task` on the main thread, at once when called there.
void OnMain(const std::function<void()>& task) {
  if (platform::IsMainThread()) {
    task();
  } else {
    platform::RunOnMainSync(task);
  }
}

}  // namespace

// A null host is replaced by the shared empty one, so m_pHost is not null and the methods use it
// without a check.
CVerifyTrackDlg::CVerifyTrackDlg(VerifyTrackHost* host)
    : m_pHost(host ? host : &NoVerifyHost()), m_control(std::make_shared<ObservationJobControl>()) {
  LoadSettingsVerifyTrackObs(m_settings);
}

// Only sets the request in the shared control; nothing here waits for the job to end.
CVerifyTrackDlg::~CVerifyTrackDlg() { m_control->cancel = true; }

void CVerifyTrackDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  // The unique_ptr takes over the job, so it is freed when the handler returns. The code test on
  // the next line then ends the call.
  if (code == MSG_TRACK_OBSERVATIONS) OnObservationsDone(TakeMessageObject<OBSERVATION_JOB>(wParam));
  if (code != MSG_VERIFY_TRACK || wParam == 0) return;
  // wParam carries no type, so the range of lParam alone decides the cast: 70000012 means a
  // FAST_TRACK with number 12, while 12 means an IMG_TRACK. A sender that mixes these up would
  // have its pointer read as the wrong type.
  if (lParam >= kVerifyFastTrackBase) {
    VerifyTrack::HandleMsgVerifyTrackShow(this, reinterpret_cast<const FAST_TRACK*>(wParam),
                                          static_cast<int>(lParam - kVerifyFastTrackBase));
  } else {
    VerifyTrack::HandleMsgVerifyTrackShow(this, reinterpret_cast<IMG_TRACK*>(wParam), static_cast<int>(lParam));
  }
}

void CVerifyTrackDlg::SaveSettings() { SaveSettingsVerifyTrackObs(m_settings); }

const std::vector<std::string>& CVerifyTrackDlg::PhotometryItems() {
  static const std::vector<std::string> items = {"Highest Accuracy", "Fast (±0.1 mag)"};
  return items;
}

const std::vector<std::string>& CVerifyTrackDlg::RateItems() {
  static const std::vector<std::string> items = {"None",    "50 ms",   "100 ms",  "150 ms",  "200 ms",
                                                 "250 ms",  "300 ms",  "400 ms",  "500 ms",  "750 ms",
                                                 "1000 ms", "1500 ms", "2000 ms", "2500 ms", "3000 ms"};
  return items;
}

void CVerifyTrackDlg::OnComboRate(int index) {
  if (m_pCurTrack == nullptr || index < 0 || index >= static_cast<int>(RateItems().size())) return;
  m_iRateIndex = index;
  if (CBlinkStacksDlg* blink = BlinkList()) blink->SetRateIndex(index);
  if (CSnapshotViewerDlg* snapshots = m_pHost->GetSnapshotViewer()) snapshots->UpdateTimer(index);
}

void CVerifyTrackDlg::OnChkFollow() {
  if (m_pCurTrack == nullptr) return;
  CBlinkStacksDlg* blink = BlinkList();
  // Without a blink window the flag is kept here. With one, its own flag is toggled and copied
  // back, so the two cannot drift apart.
  if (blink == nullptr) {
    m_bFollow = !m_bFollow;
    return;
  }
  blink->ToggleFollow();
  m_bFollow = blink->IsFollow();
}

CBlinkStacksDlg* CVerifyTrackDlg::BlinkList() const { return m_pHost->GetBlinkStacks(); }

void CVerifyTrackDlg::InitControls() {
  m_iRateIndex = kInitialRateIndex;
  // The settings come from a file, so the method is forced into the two entries of
  // PhotometryItems.
  m_settings.photometryMethod = std::clamp(m_settings.photometryMethod, 0, 1);
  FillObservationItems();
  FillStackItems();
}

// In photometry mode all images are offered and selected; otherwise the list stops at 3. With 20
// images and a stored count of 20, the mode on keeps 20, and the mode off lists three items and
// lowers the count to 3.
void CVerifyTrackDlg::FillObservationItems() {
  m_iMaxObs = static_cast<int>(m_pHost->GetImages().size());
  if (m_settings.photometryMode != 0) {
    m_settings.numObservations = m_iMaxObs;
  } else {
    m_iMaxObs = std::min(m_iMaxObs, 3);
  }
  // std::clamp needs its upper bound not below the lower one. With no images the inner max makes
  // both 1, so the count stays 1 although the list is empty.
  m_settings.numObservations = std::clamp(m_settings.numObservations, m_iMinObs, std::max(m_iMaxObs, m_iMinObs));
  m_observationItems = CountItems(m_iMaxObs, "observation", "observations");
}

// Unlike the observation count, the number of stacks is limited by the image count alone.
void CVerifyTrackDlg::FillStackItems() {
  m_iMaxStacks = static_cast<int>(m_pHost->GetImages().size());
  m_settings.numStacks = std::clamp(m_settings.numStacks, m_iMinStacks, std::max(m_iMaxStacks, m_iMinStacks));
  m_stackItems = CountItems(m_iMaxStacks, "stack", "stacks");
}

void CVerifyTrackDlg::SetCurrentTrack(IMG_TRACK* track) {
  m_pCurTrack = track;
  // A null track leaves the texts of the previous one in place and does not notify the view.
  if (track == nullptr) return;
  OnMain([this, track] {
    m_szTrack = FormatVerify("%i", track->displayNumber);
    const OBJ_KNOWN* known = track->knownObject;
    // The name is a fixed array that may be filled to its end, so strnlen bounds the read instead
    // of trusting a terminator.
    m_szLabel = known != nullptr ? std::string(known->name, strnlen(known->name, sizeof known->name))
                                 : std::string("Unidentified");
    m_szSpeed = FormatVerify("%.2f arcsec/min", track->speed);
    m_szPA = FormatVerify("%.1f degrees", track->pa);
    NotifyView();
  });
}

void CVerifyTrackDlg::OnComboNumStacks(int index) {
  if (m_pCurTrack == nullptr || index < 0 || index >= m_iMaxStacks) return;
  // The count must be stored before ShowTrackStacks, which reads it to choose the number of parts.
  m_settings.numStacks = index + 1;
  SaveSettings();
  ShowTrackStacks();
}

void CVerifyTrackDlg::OnComboNumObs(int index) {
  if (m_pCurTrack == nullptr || index < 0 || index >= m_iMaxObs) return;
  m_settings.numObservations = index + 1;
  SaveSettings();
}

void CVerifyTrackDlg::OnComboPhotometry(int index) {
  if (m_pCurTrack == nullptr || index < 0 || index >= static_cast<int>(PhotometryItems().size())) return;
  m_settings.photometryMethod = index;
  SaveSettings();
}

void CVerifyTrackDlg::OnChkPhotometryMode() {
  if (m_pCurTrack == nullptr) return;
  m_settings.photometryMode = m_settings.photometryMode != 0 ? 0 : 1;
  // Refilling may change the selected count as well as the list, so saving comes last to store
  // both changes.
  FillObservationItems();
  SaveSettings();
}

void CVerifyTrackDlg::ShowTrackStacks() {
  OnMain([this] {
    if (m_pCurTrack == nullptr) return;
    CImageManagerDlg* manager = m_pHost->GetImageManager();
    CImgViewerDlg* viewer = m_pHost->GetViewer();
    const std::vector<CImgData*> images = m_pHost->GetImages();
    if (manager == nullptr || viewer == nullptr || images.empty() || images.front() == nullptr) return;
    manager->StopAnimation();
    // The blink list stays hidden: the viewer shows what it blinks.
    if (BlinkList() == nullptr) m_pHost->ShowBlinkStacks();
    // Looked up again because the window may have been opened just above. Its follow flag and rate
    // are taken over here, so a change meant to last has to be made in the blink window too.
    if (CBlinkStacksDlg* blink = BlinkList()) {
      blink->ShowWindow(false);
      m_bFollow = blink->IsFollow();
      m_iRateIndex = blink->GetRateIndex();
      blink->Reset();
    }
    m_blinkStacks.clear();
    // At least one part and at most one per image: 5 images with 8 stacks chosen give 5 parts.
    const int n = std::max(std::min(static_cast<int>(images.size()), m_settings.numStacks), m_iMinStacks);
    for (int part = 0; part < n; ++part) AddPartStack(part, n);
    // A part that cannot be built is skipped, so entry 0 is the first stack that succeeded, not
    // necessarily part 0.
    if (!m_blinkStacks.empty()) viewer->CenterOnXY(m_blinkStacks[0].targetX, m_blinkStacks[0].targetY);
    m_szPause = "Pause";
    NotifyView();
  });
}

bool CVerifyTrackDlg::AddPartStack(int part, int nParts) {
  if (m_pCurTrack == nullptr) return false;
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  if (viewer == nullptr) return false;
  int32_t kernel = 0;
  GetStackKernelId(&kernel, viewer->GetStackLayer(), viewer->GetStackMethod());
  VERIFY_TRACK_STACK stack;
  if (!VerifyTrack::BuildPartStack(m_pHost->GetImages(), *m_pCurTrack, kernel, part, nParts, &stack)) return false;
  // Observations listed one per part give the measured place of the object in each stack.
  const ObsOverlay* overlay = viewer->GetObsOverlay();
  // The counts must match for the index to mean the same part: with 3 observations and 3 parts,
  // part 1 takes observation 1. Otherwise the target computed with the stack stays. The casts drop
  // the fraction, so 120.9 becomes 120.
  if (overlay != nullptr && overlay->GetObservationCount() == nParts) {
    stack.targetX = static_cast<int>(overlay->GetObservation(part)->x);
    stack.targetY = static_cast<int>(overlay->GetObservation(part)->y);
  }
  if (CBlinkStacksDlg* blink = BlinkList()) {
    // The stack is handed over before push_back moves its contents out of the local variable.
    blink->AddStack(stack.pixels.data(), stack.firstImage, stack.imageCount, stack.targetX, stack.targetY);
    blink->SetPauseButton(false);
    blink->RestartBlink();
  }
  m_blinkStacks.push_back(std::move(stack));
  viewer->SetUseExternalImage(true);
  return true;
}

void CVerifyTrackDlg::OnPause() {
  if (m_pCurTrack == nullptr) return;
  CBlinkStacksDlg* blink = BlinkList();
  CSnapshotViewerDlg* snapshots = m_pHost->GetSnapshotViewer();
  // The button title doubles as the state: "Pause" means that blinking is running.
  if (m_szPause == "Pause") {
    m_szPause = "Resume";
    if (blink != nullptr) blink->Pause();
    if (snapshots != nullptr) snapshots->StopTimer();
    return;
  }
  if (CImageManagerDlg* manager = m_pHost->GetImageManager()) manager->StopAnimation();
  m_szPause = "Pause";
  if (blink != nullptr) blink->Resume();
  if (snapshots != nullptr) snapshots->UpdateTimer(m_iRateIndex);
}

void CVerifyTrackDlg::SetBusy(bool busy) {
  // Cleared both when a job starts and when it ends, so an old request cannot stop the next job.
  m_control->cancel = false;
  m_bBusyShown = busy;
  NotifyView();
}

void CVerifyTrackDlg::MoveWithNavigator(int step) {
  if (m_pCurTrack == nullptr) return;
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  // A refresh keeps the overlay, so AddPartStack can still centre on the observations measured for
  // this track. Moving to another track must drop them first.
  if (step != 0 && viewer != nullptr) viewer->ResetObsOverlay();
  const std::vector<CImgData*> images = m_pHost->GetImages();
  CTrackNavigatorDlg* navigator = m_pHost->GetTrackNavigator();
  if (images.empty() || images.front() == nullptr || navigator == nullptr) return;
  if (step < 0) navigator->SelectPreviousTrack();
  if (step > 0) navigator->SelectNextTrack();
  // The navigator's selection wins over the track held here, even on a refresh. It may be null, in
  // which case no stacks or snapshots are shown.
  IMG_TRACK* track = navigator->GetCurrentTrack();
  SetCurrentTrack(track);
  // A track file without its images has no pixels to stack: its stored snapshots stand in.
  if (track != nullptr) {
    if (images.front()->IsTrackFileOnly()) {
      ShowCurTrack_Snapshot();
    } else {
      ShowTrackStacks();
    }
  }
  m_szPause = "Pause";
  NotifyView();
}

void CVerifyTrackDlg::ShowCurTrack_Snapshot() {
  if (m_pCurTrack == nullptr) return;
  if (m_pHost->GetSnapshotViewer() == nullptr) m_pHost->ShowSnapshotViewer();
  // Asked for again after opening, since the viewer can still be missing.
  CSnapshotViewerDlg* snapshots = m_pHost->GetSnapshotViewer();
  if (snapshots == nullptr) return;
  snapshots->LoadTrackSnapshots(m_pCurTrack);
  // A newly shown track blinks, as its stacks would.
  snapshots->UpdateTimer(m_iRateIndex);
  m_szPause = "Pause";
  NotifyView();
}

void CVerifyTrackDlg::OnAddObservations() {
  if (m_pCurTrack == nullptr) return;
  if (m_bBusyShown) {
    RequestCancel();
    return;
  }
  VerifyTrack::AddToADESReport(this, false);
}

void CVerifyTrackDlg::OnObservationsDone(std::unique_ptr<OBSERVATION_JOB> job) {
  // Comes before the null test, so the controls leave the busy state even when no job arrives.
  SetBusy(false);
  if (job == nullptr) return;
  if (job->mode == kObservationModePhotometry) {
    std::vector<const OBSERVATION_ENTRY*> observations;
    for (const ObservationPtr& entry : job->observations) {
      CopyText(entry->permID, kObsTextSize, job->permID);
      CopyText(entry->provID, kObsTextSize, job->provID);
      CopyText(entry->trkSub, kObsTextSize, job->trkSub);
      // These pointers borrow from the job, which is freed when this function returns, so the host
      // has to copy whatever it wants to keep.
      observations.push_back(entry.get());
    }
    m_pHost->AddPhotometrySet(observations);
    return;
  }
  CObsListADESDlg* list = m_pHost->GetObsListADES();
  // If the list was closed while the job ran, its observations are dropped with the job.
  if (list == nullptr) return;
  for (const ObservationPtr& entry : job->observations) {
    CopyText(entry->permID, kObsTextSize, job->permID);
    CopyText(entry->provID, kObsTextSize, job->provID);
    CopyText(entry->trkSub, kObsTextSize, job->trkSub);
    list->AddEntry(*entry, job->known != 0);
  }
  list->RefreshTable();
  m_bFollow = true;
  // ShowTrackStacks reads the follow flag back from the blink window, so setting only the member
  // above would be undone.
  if (CBlinkStacksDlg* blink = BlinkList()) blink->SetFollow(true);
  ShowTrackStacks();
}

namespace VerifyTrack {

std::string CountItemText(int count, const char* singular, const char* plural) {
  return FormatVerify("%i %s", count, count == 1 ? singular : plural);
}

bool TrackObjectIdent(const IMG_TRACK& track, char* number, char* name, size_t size) {
  // Both buffers must hold size bytes. They are cleared here because AddToADESReport passes them
  // uninitialised and uses them even when this returns false.
  if (track.knownObject == nullptr) {
    std::memset(number, 0, size);
    std::memset(name, 0, size);
    return false;
  }
  return NormalizeObjectIdent(track.knownObject->number, track.knownObject->name, number, name, size);
}

bool AddToADESReport(CVerifyTrackDlg* dialog, bool automatic) {
  if (dialog == nullptr) return false;
  VerifyTrackHost& host = dialog->GetHost();
  const std::vector<CImgData*> images = host.GetImages();
  if (images.empty() || images.front() == nullptr) {
    Alert("VerifyTrack::AddToADESReport: GetImgFromIdx(0) returned NULL");
    return false;
  }
  const IMG_TRACK* track = dialog->GetCurrentTrack();
  if (track == nullptr) {
    Alert("VerifyTrack::AddToADESReport: m_pCurTrack is NULL");
    return false;
  }
  char permID[kIdentSize], provID[kIdentSize], trkSub[kIdentSize] = {};
  const bool known = TrackObjectIdent(*track, permID, provID, kIdentSize);
  if (automatic) {
    // Without a user to correct the labels, an ordinary object name must not pass as a provisional
    // designation, so it is emptied. The tracklet name is drawn only on this path; the dialog
    // starts with an empty one.
    if (!IsProvisionalDesignation(provID)) provID[0] = '\0';
    CopyText(trkSub, kIdentSize, NextTrackletName());
  } else if (!host.RunLabelADESDialog(permID, provID, trkSub, false)) {
    return false;  // the user cancelled the labels: nothing is added
  }
  // Opened only after the labels are accepted, so cancelling the dialog leaves the list window as
  // it was.
  host.ShowObsListADES();
  if (host.GetObsListADES() == nullptr) return false;
  const bool keepStacks = dialog->GetSettings().photometryMethod == kPhotometryHighestAccuracy;
  return CreateObservations(host, dialog, nullptr, nullptr, track, dialog->GetNumObservations(), permID, provID,
                            trkSub, known, dialog, kObservationModeADES, keepStacks) != nullptr;
}

}  // namespace VerifyTrack
