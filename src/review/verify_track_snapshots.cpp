// Snapshots of tracks for unattended runs, rendered through the image viewer and the blink list.
#include "review/verify_track_snapshots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/date_texts.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/user_notices.h"
#include "image/image_manager_dlg.h"
#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "review/observation_job.h"
#include "review/verify_track_dlg.h"
#include "ui/png_write_batch.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/observation_in_viewer.h"

namespace {

constexpr int kMethodMedian = 3;
constexpr int kMethodAverage = 1;
constexpr int kZoom1x = 32;
constexpr int kZoom2x = 64;
constexpr int kZoom4x = 128;
constexpr int kPartStacks = 3;
constexpr const char* kNoValue = "-----";

template <size_t N>
void SetText(char (&out)[N], const char* text) {
  VerifyTrack::CopyBoundedText(out, N, text);
}

// The known object's text field without its padding blanks, or "-----" when it is empty.
template <size_t N>
std::string SnapshotFieldText(const char (&field)[N]) {
  std::string text(field, strnlen(field, N));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return kNoValue;
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An error alert; in an unattended run, where nobody could close it, a line of the run's log.
void SnapshotAlert(const std::string& text) {
  if (IsUnattended()) {
    ShowInfoMessage(text);
  } else {
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
  }
}

// The viewer, opened when missing; a failure is told with the caller's name.
CImgViewerDlg* OpenViewer(VerifyTrackHost& host, const char* caller, bool alert) {
  CImgViewerDlg* viewer = host.GetViewer();
  if (viewer == nullptr) {
    host.ShowViewer();
    viewer = host.GetViewer();
  }
  if (viewer == nullptr) {
    const std::string text = std::string(caller) + ": GetDlgImgViewer() returned NULL";
    if (alert) {
      SnapshotAlert(text);
    } else {
      ShowInfoMessage(text);
    }
  }
  return viewer;
}

// The viewer and its overlay, or null after an alert.
CImgViewerDlg* ViewerWithOverlay(VerifyTrackHost& host) {
  CImgViewerDlg* viewer = OpenViewer(host, "VerifyTrack::HandleMsgVerifyTrackShow", true);
  if (viewer != nullptr && viewer->GetObsOverlay() == nullptr) {
    SnapshotAlert("VerifyTrack::HandleMsgVerifyTrackShow: GetObsOverlay() returned NULL");
    return nullptr;
  }
  return viewer;
}

// The observations just made for the track: the entries of the ADES list window, else of the
// list the dialog was given; none without either.
const ObservationList& AdesEntries(const CVerifyTrackDlg& dialog) {
  static const ObservationList none;
  CObsListADESDlg* list = dialog.GetHost().GetObsListADES();
  if (list == nullptr) list = dialog.GetObservationList();
  return list != nullptr ? list->GetEntries() : none;
}

void SetObjectBlock(ObsOverlay& overlay, const std::string& permID, const std::string& provID, double speed,
                    double pa) {
  OBS_OVERLAY_OBJECT_INFO& info = overlay.GetObjectInfo();
  SetText(info.permID, permID.c_str());
  SetText(info.provID, provID.c_str());
  SetText(info.trkSub, kNoValue);
  std::snprintf(info.motion, sizeof info.motion, "%.3g\"/min", speed);
  std::snprintf(info.positionAngle, sizeof info.positionAngle, "%.4g deg", pa);
}

void SetTrackObjectBlock(ObsOverlay& overlay, const IMG_TRACK& track) {
  const OBJ_KNOWN* known = track.knownObject;
  SetObjectBlock(overlay, known != nullptr ? SnapshotFieldText(known->designation) : kNoValue,
                 known != nullptr ? SnapshotFieldText(known->name) : kNoValue, track.speed, track.pa);
}

// The overlay lists entries first .. first + count - 1 of the list (those that exist).
void ListEntries(VerifyTrackHost& host, ObsOverlay& overlay, const ObservationList& entries, size_t first,
                 size_t count) {
  overlay.ClearObservations();
  overlay.SetShowObjectInfo(true);
  const MID_EXPOSURE_RULE rule = host.GetMidExposureRule();
  for (size_t i = first; i < std::min(entries.size(), first + count); ++i) {
    overlay.AddObservation(std::make_unique<OBS_OVERLAY_ENTRY>(VerifyTrack::OverlayEntryOf(*entries[i], rule)));
  }
}

// One pass over the track's stacks: nStacks parts with the given entries in the overlay.
void StackPass(CVerifyTrackDlg* dialog, ObsOverlay& overlay, const IMG_TRACK& track, int nStacks, size_t firstEntry,
               size_t entryCount, int trackNumber, PngWriteBatch& batch) {
  SetTrackObjectBlock(overlay, track);
  dialog->GetSettings().numStacks = nStacks;
  ListEntries(dialog->GetHost(), overlay, AdesEntries(*dialog), firstEntry, entryCount);
  dialog->ShowTrackStacks();
  VerifyTrack::SaveTrackImages(dialog, trackNumber, nStacks == 1, &batch);
}

// The contrast and intensity snapshots are rendered with, when the host has them.
void ApplySnapshotLevels(VerifyTrackHost& host, CImgViewerDlg& viewer) {
  int contrast = 0, intensity = 0;
  if (!host.GetSnapshotLevels(&contrast, &intensity)) return;
  viewer.SetContrast(contrast);
  viewer.SetIntensity(intensity);
}

// The notice of a snapshot that could not be written.
void UnableToWrite(const char* caller, const std::string& path) {
  ShowInfoMessage(std::string(caller) + ": Unable to write '" + path + "'");
}

void SaveAtZoom(CImgViewerDlg& viewer, int zoom, const std::string& path, PngWriteBatch& batch) {
  viewer.SetZoom(zoom);
  viewer.Refresh();
  if (!viewer.SaveViewToPng(path, &batch)) UnableToWrite("VerifyTrack::HandleMsgVerifyTrackShow", path);
}

// Waits for the batch's files; a notice for each one it could not write.
void FinishWrites(PngWriteBatch& batch, const char* caller) {
  for (const std::string& path : batch.Finish()) UnableToWrite(caller, path);
}

}  // namespace

namespace VerifyTrack {

OBS_OVERLAY_ENTRY OverlayEntryOf(const OBSERVATION_ENTRY& o, const MID_EXPOSURE_RULE& rule) {
  return ObservationOverlayEntry(o, rule);
}

void HandleMsgVerifyTrackShow(CVerifyTrackDlg* dialog, IMG_TRACK* track, int trackNumber) {
  if (dialog == nullptr || track == nullptr) return;
  CImgViewerDlg* viewer = ViewerWithOverlay(dialog->GetHost());
  if (viewer == nullptr) return;
  ObsOverlay& overlay = *viewer->GetObsOverlay();
  dialog->SetCurrentTrack(track);
  // The pictures are encoded while the next ones are drawn.
  PngWriteBatch batch;
  for (const int method : {kMethodMedian, kMethodAverage}) {
    viewer->SetStackLayer(kStackTracked);
    viewer->SetStackMethod(method);
    const size_t count = AdesEntries(*dialog).size();
    const size_t lastThree = count > kPartStacks ? count - kPartStacks : 0;
    StackPass(dialog, overlay, *track, kPartStacks, lastThree, kPartStacks, trackNumber, batch);
    StackPass(dialog, overlay, *track, 1, 0, 1, trackNumber, batch);
  }
  FinishWrites(batch, "SaveStack");
}

void HandleMsgVerifyTrackShow(CVerifyTrackDlg* dialog, const FAST_TRACK* track, int trackNumber) {
  if (dialog == nullptr || track == nullptr) return;
  VerifyTrackHost& host = dialog->GetHost();
  CImgViewerDlg* viewer = ViewerWithOverlay(host);
  if (viewer == nullptr) return;
  ObsOverlay& overlay = *viewer->GetObsOverlay();
  dialog->SetCurrentTrack(nullptr);
  if (track->satNumber != nullptr && track->satName != nullptr) {
    SetObjectBlock(overlay, track->satNumber, track->satName, track->speed, track->pa);
  } else if (track->knownObject != nullptr) {
    SetObjectBlock(overlay, SnapshotFieldText(track->knownObject->designation), SnapshotFieldText(track->knownObject->name),
                   track->speed, track->pa);
  } else {
    SetObjectBlock(overlay, kNoValue, kNoValue, track->speed, track->pa);
  }
  const std::string outputDir = host.GetRunOutputDir();
  if (outputDir.empty()) {
    ShowInfoMessage("VerifyTrack::HandleMsgVerifyTrackShow: No output folder");
    return;
  }
  const std::string folder = SnapshotTrackDir(outputDir, trackNumber, false);
  if (!CreateDir(folder)) {
    ShowInfoMessage("VerifyTrack::HandleMsgVerifyTrackShow: Unable to create folder '" + folder + "'");
    return;
  }
  const ObservationList& entries = AdesEntries(*dialog);
  const int hits = std::clamp(track->hitCount, 0, kFastTrackMaxHits);
  const int n = std::min(static_cast<int>(entries.size()), hits);
  PngWriteBatch batch;
  for (int i = 0; i < n; ++i) {
    const int image = track->hitImage[i];
    if (image < 0 || image >= static_cast<int>(host.GetImages().size())) continue;
    ListEntries(host, overlay, entries, static_cast<size_t>(i), 1);
    viewer->SetFrameIndexes(image, image);
    if (CImageManagerDlg* manager = host.GetImageManager()) manager->SelectRange(image, 1, true);
    viewer->CenterOnXY(static_cast<int>(track->hitX[i]), static_cast<int>(track->hitY[i]));
    SaveAtZoom(*viewer, kZoom2x, folder + "/" + SnapshotFileName(2, i, false, true), batch);
    SaveAtZoom(*viewer, kZoom1x, folder + "/" + SnapshotFileName(1, i, false, true), batch);
  }
  FinishWrites(batch, "VerifyTrack::HandleMsgVerifyTrackShow");
}

void SaveTrackImages(CVerifyTrackDlg* dialog, int trackNumber, bool fullStack, PngWriteBatch* later) {
  if (dialog == nullptr) return;
  VerifyTrackHost& host = dialog->GetHost();
  // Only unattended runs qualify: auto-runs and command-line reviews of track files.
  if (!IsUnattended()) {
    ShowInfoMessage("SaveTrackImages: This function only applies to Auto Runtime and Track Analysis");
    return;
  }
  CImgViewerDlg* viewer = OpenViewer(host, "SaveTrackImages", false);
  if (viewer == nullptr) return;
  CBlinkStacksDlg* blink = host.GetBlinkStacks();
  if (blink == nullptr) return;
  ApplySnapshotLevels(host, *viewer);
  blink->SetFollow(true);
  const int parts = fullStack ? 1 : kPartStacks;
  for (const int zoomLabel : {2, 4}) {
    viewer->SetZoom(zoomLabel == 2 ? kZoom2x : kZoom4x);
    viewer->Refresh();
    for (int part = 0; part < parts; ++part) SaveStack(blink, trackNumber, zoomLabel, part, fullStack, later);
  }
}

}  // namespace VerifyTrack
