// The steps of an unattended run after loading, each the handling of MSG_STEP_DONE: the tracker,
// the output folder, grading, known objects, observations, track lists, the zero-motion stack and
// the done file.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "automation/auto_run_dlg.h"
#include "automation/dataset_cleanup.h"
#include "automation/done_file.h"
#include "automation/no_track_notice.h"
#include "core/atomic_file_writer.h"
#include "core/files_added_follow_up.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "orbits/settings_find_orb.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_sources.h"
#include "review/track_current_motion.h"
#include "review/track_navigator_dlg.h"
#include "tracking/settings_tracker.h"
#include "tracking/track_verification.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_metadata.h"
#include "tracking/tracker_run_options.h"

namespace fs = std::filesystem;

namespace {

// The target observations, beside the dataset folder.
constexpr const char* kTargetObsFileName = "auto-run-obs-file.txt";

// Kinds of MSG_PROGRESS_GENERIC.
constexpr int64_t kProgressShow = 0;
constexpr int64_t kProgressSetMin = 1;
constexpr int64_t kProgressSetMax = 2;
constexpr int64_t kProgressSetTitle = 3;
constexpr int64_t kProgressHide = 5;

}  // namespace

void CAutoRunDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_STEP_DONE) {
    RunStep(static_cast<int>(wParam), lParam);
  } else if (code == MSG_FILES_ADDED && wParam == static_cast<int64_t>(FilesAddedFollowUp::kAutoRun)) {
    AfterLoading();
  }
}

void CAutoRunDlg::RunStep(int step, int64_t lParam) {
  if (exited_) return;
  static const char* const kStepNames[] = {"Tracker",          "Verify",       "CatalogLoaded", "OptimizeTracks",
                                           "ConfidenceTracks", "KnownObjects", "CreateObs",     "SaveTracks",
                                           "ZeroMotion",       "Finished"};
  if (step >= 1 && step <= 10) LogStepTime(kStepNames[step - 1]);
  switch (step) {
    case 1: HandleTracker(); return;
    case 2: HandleVerify(); return;
    case 3: HandleCatalogLoaded(lParam); return;
    case 4: HandleOptimizeTracks(lParam); return;
    case 5: HandleConfidenceTracks(lParam); return;
    case 6: HandleStepKnownObjects(); return;
    case 7: HandleCreateObs(lParam); return;
    case 8: HandleSaveTracks(); return;
    case 9: HandleStepZeroMotion(lParam); return;
    case 10: HandleAutoRunFinished(); return;
    default: return;
  }
}

bool CAutoRunDlg::IsSyntheticTracker() const {
  if (const TrackerRunOptions* plugin = host_ ? host_->GetPluginRunOptions() : nullptr) return plugin->syntheticRun;
  return IsSyntheticTrackerChoice(settings_.trackerFlags);
}

void CAutoRunDlg::HandleTracker() {
  std::string first;
  std::error_code ec;
  if (!host_->GetImageFilename(0, first) || !fs::exists(first, ec)) {
    WriteLog("HandleTracker: GetImageFilename(...) [FAILED]");
    return Exit(1);
  }
  CImgData probe;
  if (!probe.LoadWCSFromFile(first)) {
    WriteLog("HandleTracker: First image lacks WCS information [ERROR]: '" + first +
             "': plate solve it (Action -> Plate Solve), or let Express plate solve the set "
             "(PERFORM_EXPRESS_CALIBRATION=TRUE with EXPR_PERFORM_PLATE_SOLVE=TRUE)");
    return Exit(1);
  }
  if (obsFileState_ == kObsFileNotTried) {
    const int result = LoadObsFile(TargetObsFilePath());
    if (result == 2) {
      WriteLog("HandleTracker: Waiting for orbit computation to complete...");
      return;
    }
    if (result == 1) {
      WriteLog("HandleTracker: LoadObsFile returned failure. [ERROR]");
      return Exit(1);
    }
  }
  // The observations need the star catalogue: a catalogue that does not cover the field or does
  // not load ends the run now rather than after the search.
  std::string catalogProblem;
  if (!host_->CheckStarCatalog(first, &catalogProblem)) {
    WriteLog("HandleTracker: Failed to load star catalog: " + catalogProblem);
    return Exit(1);
  }
  WriteLog("HandleTracker: Star catalog covers the field [OK]");
  WriteLog("HandleTracker: Proceeding to start tracker...");
  if (!IsSyntheticTracker()) {
    WriteLog("HandleTracker: Tracker type=F.A.S.T");
    trackerStarted_ = true;
    if (const char* refusal = host_->StartFastTrackerRun()) {
      WriteLog(std::string("HandleTracker: The tracker could not start: ") + refusal);
      Exit(1);
    }
    return;
  }
  WriteLog("HandleTracker: Tracker type=Synthetic");
  trackerStarted_ = true;
  // The tracker start configures the run from the settings (the adaptive configuration).
  if (const char* refusal = host_->StartTrackerRun()) {
    WriteLog(std::string("HandleTracker: The tracker could not start: ") + refusal);
    Exit(1);
  }
}

int CAutoRunDlg::LoadObsFile(const std::string& path) {
  if (!std::ifstream(path, std::ios::binary)) {
    WriteLog("LoadObsFile: No obs file in path='" + path + "' (OK)");
    return 0;
  }
  if (IsFindOrbLocal()) {
    obsFileState_ = kObsFileFitStarted;
    if (!host_->StartTargetOrbitFit(path)) {
      obsFileState_ = kObsFileNotTried;
      WriteLog("LoadObsFile: The orbit fit of '" + path + "' could not start");
      return 1;
    }
    return 2;
  }
  WriteLog("LoadObsFile: This feature requires local Find_Orb.");
  WriteLog("LoadObsFile: Navigate to Settings->Find_Orb and specify path to Local Find_Orb.");
  // Without windows nobody could close the box, and the run would never end.
  if (host_->IsInteractive()) {
    MessageBox("Error", (std::string(kTargetObsFileName) + "\r\nThis feature requires local Find_Orb.\r\n"
                         "Navigate to Settings->Find_Orb and specify path to Local Find_Orb.").c_str(),
               MessageBoxStyle::kCritical);
  }
  return 1;
}

void CAutoRunDlg::OnTargetOrbitStageEnded(int state) {
  if (exited_ || obsFileState_ != state) return;
  if (state == kObsFileFitStarted) {
    WriteLog("LoadObsFile: The orbit fit of the target observations gave no orbit [ERROR]");
  } else if (state == kObsFileOrbitArrived) {
    WriteLog("LoadObsFile: No dataset ephemeris could be made from the fitted orbit [ERROR]");
  } else {
    return;
  }
  Exit(1);
}

bool CAutoRunDlg::CreateOutputDir() {
  std::string first;
  host_->GetImageFilename(0, first);
  std::string folder = GetPathDirectory(first);
  if (folder.empty()) folder = datasetPath_;
  const std::string earlier = outputDir_;
  outputDir_ = folder + "_o";
  std::error_code ec;
  if (!earlier.empty() && earlier != outputDir_ && earlier == claimedOutputDir_) {
    // A folder of the user's that this run marked goes back as it was.
    fs::remove(fs::path(earlier) / kOutputDirMarker, ec);
    claimedOutputDir_.clear();
  } else if (!earlier.empty() && earlier != outputDir_ &&
             (madeOutputDir_ == earlier || HasOutputDirMarker(earlier))) {
    // The results now go beside the images Express wrote: the folder settled before goes again
    // when the program made it and nothing was put in it.
    RemoveIfOnlyMarker(earlier);
    madeOutputDir_.clear();
  }
  const bool existed = fs::exists(fs::symlink_status(outputDir_, ec));
  std::string error;
  if (!CreateOutputFolder(outputDir_, &error)) {
    WriteLog("CreateOutputDir: Unable to create the output directory '" + outputDir_ + "': " + error);
    return false;
  }
  if (!existed) {
    madeOutputDir_ = outputDir_;
    return true;
  }
  // A folder there already: another dataset's results stay theirs; one whose marker names no
  // dataset (an older one) becomes this run's.
  const bool marked = HasOutputDirMarker(outputDir_);
  const std::string owner = marked ? OutputFolderOwner(outputDir_) : std::string();
  if (cmdLineRun_ && !owner.empty() && owner != GetPathFilename(datasetPath_)) {
    WriteLog("CreateOutputDir: The output folder " + outputDir_ + " holds the outputs of a run on the dataset '" +
             owner + "'; nothing was written there. Move that folder away, then run again.");
    return false;
  }
  if (cmdLineRun_ && marked && owner.empty() && !MarkOutputFolder(outputDir_, &error)) {
    WriteLog("CreateOutputDir: " + error);
    return false;
  }
  return true;
}

bool CAutoRunDlg::CheckOutputDirWritable() {
  // A file written and removed again shows that the run's outputs will go in.
  const std::string probe = outputDir_ + "/" + kOutputWriteCheckName;
  FILE* file = std::fopen(probe.c_str(), "wb");
  if (file == nullptr) {
    WriteLog("CheckOutputDir: Unable to write into the output directory '" + outputDir_ + "': " + std::strerror(errno));
    return false;
  }
  const bool written = std::fputs("x", file) >= 0 && std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  std::remove(probe.c_str());
  if (!written || !closed) {
    WriteLog("CheckOutputDir: Unable to write into the output directory '" + outputDir_ + "'");
    return false;
  }
  return true;
}

int CAutoRunDlg::TracksToVerify() const {
  if (const TrackerRunOptions* plugin = host_ ? host_->GetPluginRunOptions() : nullptr) return plugin->numTracksToVerify;
  return settings_.numTracksToVerify;
}

bool CAutoRunDlg::CleanOutputDirectory() {
  std::error_code ec;
  // A symbolic link in place of the folder is not followed: what it points to is not the run's.
  if (!fs::is_directory(fs::symlink_status(outputDir_, ec))) {
    WriteLog("CleanOutputDirectory: Unable to retrieve contents of directory.");
    return false;
  }
  // Only what runs of the program wrote into a folder it made goes; a user's files stay, and the
  // log names them.
  if (!HasOutputDirMarker(outputDir_)) {
    // A file of the user's that an output would replace ends the run before anything is written.
    if (const std::string file = FirstRunOutputIn(outputDir_); !file.empty()) {
      WriteLog("CleanOutputDirectory: The output folder " + outputDir_ + " holds '" + file +
               "', which this run would replace, and Norvex did not make that folder (it holds no '" +
               kOutputDirMarker + "'); nothing was written. Move the files of earlier runs out of it or empty it "
               "by hand, then run again.");
      return false;
    }
    // None of the run's files is there yet: the folder becomes this dataset's output folder, and
    // what is in it stays, as in any output folder.
    std::string error;
    if (!MarkOutputFolder(outputDir_, &error)) {
      WriteLog("CleanOutputDirectory: " + error);
      return false;
    }
    WriteLog("CleanOutputDirectory: Marked '" + outputDir_ + "' as the output folder of this dataset; the files "
             "already in it stay");
    claimedOutputDir_ = outputDir_;
    return true;
  }
  RemoveRunOutputs(outputDir_, false, "CleanOutputDirectory", [this](const std::string& text) { WriteLog(text); });
  return true;
}

void CAutoRunDlg::CreateTracksDir(bool cm) {
  std::error_code ec;
  fs::create_directories(outputDir_ + (cm ? "/tracks-cm" : "/tracks"), ec);
}

void CAutoRunDlg::HandleVerify() {
  if (!CreateOutputDir()) return Exit(1);
  if (!CleanOutputDirectory()) {
    WriteLog("HandleVerify: CleanOutputDirectory(...) FAILED");
    return Exit(1);
  }
  CreateTracksDir(false);
  // The catalogue load ends on a worker, which posts step 3 with its result.
  waitingForCatalog_ = true;
  if (!host_->LoadStarCatalog()) {
    waitingForCatalog_ = false;
    WriteLog("HandleVerify: Failed to load star catalog");
    return Exit(1);
  }
}

void CAutoRunDlg::HandleCatalogLoaded(int64_t result) {
  if (!waitingForCatalog_) return;
  waitingForCatalog_ = false;
  if (result == 0) {
    WriteLog("HandleCatalogLoaded: Failed to load star catalog");
    return Exit(1);
  }
  // The synthetic tracks are optimised before they are graded; Z.A.Z.O. tracks go straight on.
  PostMessage(MSG_STEP_DONE, IsSyntheticTracker() ? 4 : 5, 0);
}

void CAutoRunDlg::HandleOptimizeTracks(int64_t stage) {
  if (stage == 0) {
    WriteLog("HandleOptimizeTracks: Beginning track optimization...");
    CTrackNavigatorDlg* navigator = TrackNavigator();
    navigator->RefreshTrackTable();
    // The navigator posts step 4 with 1 when its pass ends; one that cannot start must not leave
    // the run waiting.
    if (!navigator->OptimizeTracks()) {
      WriteLog("HandleOptimizeTracks: Track optimization could not start; tracks stay as found");
      PostMessage(MSG_STEP_DONE, 5, 0);
    }
  } else if (stage == 1) {
    const CTrackNavigatorDlg* navigator = TrackNavigator();
    WriteLog("HandleOptimizeTracks: Track optimization complete: " + std::to_string(navigator->GetOptimizedCount()) +
             " of " + std::to_string(navigator->GetOptimizeTriedCount()) + " track(s) refined");
    PostMessage(MSG_STEP_DONE, 5, 0);
  } else {
    WriteLog("HandleOptimizeTracks: Reached unknown stage");
  }
}

void CAutoRunDlg::GradeTracks() {
  CImgData* reference = host_->GetReferenceImage();
  if (reference == nullptr || reference->GetFrameTable() == nullptr) return;
  TrackList& tracks = host_->GetTrackList();
  // The rule set and thread count of the tracker settings, read afresh as the navigator's grading
  // reads them.
  SETTINGS_TRACKER tracker{};
  LoadSettingsTracker(tracker);
  const CONFIDENCE_JOB job = MakeConfidenceJob(*reference, tracker.confidenceModel);
  const std::atomic<bool> cancel{false};
  const bool candidates = !tracks.empty();
  GradeTracksOnWorkers(*reference, tracks, job, GetVerifyThreadCount(tracker.gradingThreads), cancel);
  // What stands still on the detector is no object, whatever confidence the run keeps.
  for (size_t i = 0; i < tracks.size(); ++i) {
    const IMG_TRACK& t = *tracks[i];
    if (t.gradeNote != kGradeNoteFixedOnDetector) continue;
    WriteLog("HandleConfidenceTracks: track " + std::to_string(i) + " at (" + std::to_string(t.x) + ", " +
             std::to_string(t.y) + ") left out: " + GradeNoteText(t.gradeNote) +
             ": it moves across the aligned frames with the offsets the alignment applied");
  }
  std::erase_if(tracks, [](const std::unique_ptr<IMG_TRACK>& t) { return t->gradeNote == kGradeNoteFixedOnDetector; });
  // Unknown 0 < None 1 < Low 2 < Medium 3 < High 4: tracks below the minimum go, then all after
  // the first numTracksToVerify.
  std::erase_if(tracks, [this](const std::unique_ptr<IMG_TRACK>& t) { return t->confidence < settings_.minTrackConfidence; });
  if (settings_.numTracksToVerify >= 0 && tracks.size() > static_cast<size_t>(settings_.numTracksToVerify)) {
    tracks.resize(static_cast<size_t>(settings_.numTracksToVerify));
  }
  // The kept tracks' speed and position angle, as the navigator's table fills them; the snapshots
  // and the track lists show them.
  for (const std::unique_ptr<IMG_TRACK>& track : tracks) ::ComputeTrackMotion(reference, *track, &track->speed, &track->pa);
  WriteLog("HandleConfidenceTracks: " + std::to_string(tracks.size()) + " track(s) kept");
  // The search's candidates were all graded out: the run ends without a track as when the search
  // finds none, and a mover outside the searched speeds is as likely a cause.
  if (candidates && tracks.empty() && cmdLineRun_) ReportSearchedMotion("HandleConfidenceTracks");
}

void CAutoRunDlg::ReportSearchedMotion(const char* step) {
  if (!searchedMotion_) return;
  const std::string text = NoTrackNotice(*searchedMotion_, settings_);
  WriteLog(std::string(step) + ": " + text);
  std::fprintf(stderr, "norvex: %s (%s)\n", text.c_str(), LogReference().c_str());
  std::fflush(stderr);
}

void CAutoRunDlg::HandleConfidenceTracks(int64_t stage) {
  if (stage == 0) {
    GradeTracks();
    PostMessage(MSG_STEP_DONE, 5, 1);
  } else if (stage == 1) {
    PostMessage(MSG_STEP_DONE, 6, 0);
  } else {
    WriteLog("HandleConfidenceTracks: Reached unknown stage");
  }
}

CTrackNavigatorDlg* CAutoRunDlg::TrackNavigator() {
  if (CTrackNavigatorDlg* navigator = host_->GetOpenTrackNavigator()) return navigator;
  if (!ownNavigator_) ownNavigator_ = std::make_unique<CTrackNavigatorDlg>(host_->GetTrackNavigatorHost());
  return ownNavigator_.get();
}

void CAutoRunDlg::HandleStepKnownObjects() {
  WriteLog("HandleStepKnownObjects: Loading known objects...");
  if (!IsSyntheticTracker()) {
    // The results window posts step 7 with 0 when the match ends; one that cannot start must not
    // leave the run waiting.
    if (!host_->StartFastSatelliteMatch()) {
      WriteLog("HandleStepKnownObjects: Matching with artificial satellites could not start; tracks stay unmatched");
      PostMessage(MSG_STEP_DONE, 7, 0);
    }
    return;
  }
  // The navigator posts step 7 with 0 when matching ends, also when the elements cannot be read.
  if (!TrackNavigator()->LoadKnownObjects()) {
    WriteLog("HandleStepKnownObjects: Known objects could not be loaded; tracks stay unmatched");
    PostMessage(MSG_STEP_DONE, 7, 0);
  }
}

bool CAutoRunDlg::CreateObservations() {
  CImgData* reference = host_->GetReferenceImage();
  if (reference == nullptr) {
    WriteLog("CreateObservations(1): GetImgFromIdx(0) returned NULL");
    return false;
  }
  host_->SendVerifyTrack(1);
  const int count = std::min(TracksToVerify(), GetNumTracksAvailable());
  host_->SendProgress(kProgressShow, 0);
  host_->SendProgress(kProgressSetMin, 0);
  host_->SendProgress(kProgressSetMax, count);
  host_->SendProgress(kProgressSetTitle, MessagePayload::Text("Creating Observations...").Release());
  obsOutputFailed_ = false;
  if (platform::IsMainThread()) {
    // Nobody else would handle the worker's messages while the main thread waited.
    CreateObservationsOnWorker(reference, count);
  } else {
    platform::DispatchGroup group;
    group.Async([this, reference, count] { CreateObservationsOnWorker(reference, count); });
    group.Wait();
  }
  host_->SendVerifyTrack(2);
  CObsListADESDlg* list = nullptr;
  platform::RunOnMainSync([&] { list = ObservationList(); });
  if (list == nullptr) {
    WriteLog("CreateObservations(1): Unable to instantiate ObsListADES dialog");
    return false;
  }
  // The report files name the reference catalogue of the star-catalogue settings and the site of
  // the active observatory profile; the report writer ends the run when it cannot write them.
  REPORT_CATALOG_SETTINGS catalog;
  if (obsOutputFailed_) {
    WriteLog("CreateObservations: A track's observations could not be written; no report files are made");
  } else if (!GetReportCatalogSettings(false, catalog)) {
    WriteLog("CreateObservations: Report files need star catalog settings (Settings->Star Catalog); "
             "observations are kept per track");
  } else {
    bool observatoryDefined = false;
    host_->GetObservatoryCopy(&observatoryDefined);
    if (!observatoryDefined) {
      WriteLog("CreateObservations: Report files need an observatory profile (Settings->Observatory)");
    }
    ::SendMessage(list, MSG_OBS_LIST_ADES_GEN_REPORT, 0, 0);
  }
  ::SendMessage(list, MSG_OBS_LIST_REFRESH, 0, 0);
  host_->PostProgress(kProgressHide, 0);
  return !obsOutputFailed_;
}

void CAutoRunDlg::HandleCreateObs(int64_t stage) {
  if (stage == 0) {
    if (settings_.skipObservations) {
      WriteLog("HandleCreateObs: Observations skipped per settings");
      PostMessage(MSG_STEP_DONE, 8, 0);
      return;
    }
    platform::DispatchAsync([this] {
      CreateObservations();
      PostMessage(MSG_STEP_DONE, 7, 1);
    });
  } else if (stage == 1) {
    if (obsOutputFailed_) return Exit(1);
    PostMessage(MSG_STEP_DONE, 8, 0);
  } else {
    WriteLog("HandleCreateObs: Reached unknown stage");
  }
}

bool CAutoRunDlg::SaveTracks() {
  if (host_->GetReferenceImage() == nullptr) return false;
  const std::string suffix = reviewRun_ ? "-cm" : "";
  const auto out = [&](const char* stem, const char* extension) { return outputDir_ + "/" + stem + suffix + extension; };
  if (!IsSyntheticTracker()) {
    const std::string all = out("track_list_all", ".trk");
    std::string error;
    if (!host_->SaveFastTrackFiles(all, out("track_list_only_known", ".trk"),
                                   out("track_list_only_unknown", ".trk"), TracksToVerify(), &error)) {
      WriteLog("SaveTracks: Failed to save track file '" + all + "': " + error);
      return false;
    }
    const std::string allCsv = out("tracks_ascii_all", ".csv");
    if (!host_->SaveFastTrackCsvFiles(allCsv, out("tracks_ascii_only_known", ".csv"),
                                      out("tracks_ascii_only_unknown", ".csv"), TracksToVerify())) {
      WriteLog("SaveTracks: Failed to save CSV file '" + allCsv + "'");
      return false;
    }
    return true;
  }
  // The navigator's list writers; without its window the run uses its own.
  CTrackNavigatorDlg* navigator = TrackNavigator();
  const std::string all = out("track_list_all", ".trk");
  if (!navigator->SaveTracks(all, out("track_list_only_known", ".trk"), out("track_list_only_unknown", ".trk"),
                             TracksToVerify())) {
    WriteLog("SaveTracks: Failed to save track file '" + all + "'");
    return false;
  }
  const std::string allCsv = out("tracks_ascii_all", ".csv");
  if (!navigator->ExportCSV(allCsv, out("tracks_ascii_only_known", ".csv"),
                            out("tracks_ascii_only_unknown", ".csv"), TracksToVerify(), false)) {
    WriteLog("SaveTracks: Failed to save CSV file '" + allCsv + "'");
    return false;
  }
  return true;
}

void CAutoRunDlg::HandleSaveTracks() {
  if (!SaveTracks()) {
    WriteLog("HandleSaveTracks: Failed to save tracks");
    return Exit(1);
  }
  PostMessage(MSG_STEP_DONE, 9, 0);
}

bool CAutoRunDlg::SaveStackZeroMotion() {
  WriteLog("SaveStackZeroMotion: Saving zero-motion stack");
  CImgData* reference = host_->GetReferenceImage();
  if (reference == nullptr) {
    WriteLog("SaveStackZeroMotion: Reference image is NULL (images not loaded)");
    return false;
  }
  if (outputDir_.empty()) CreateOutputDir();
  const uint16_t* stack = reference->GetMedianStack();
  std::vector<uint16_t> scratch(static_cast<size_t>(reference->GetWidth()) * static_cast<size_t>(reference->GetHeight()));
  const std::string path = outputDir_ + "/zero-motion.fits";
  if (stack == nullptr || !reference->WriteFITSFile(path, stack, nullptr, nullptr, reference->GetWidth(),
                                                    reference->GetHeight(), scratch.data(), false, nullptr)) {
    WriteLog("SaveStackZeroMotion: Unable to write the zero-motion stack");
    RecordUnwrittenOutput(path, stack == nullptr ? "no median stack of the images" : "the file could not be written");
    return false;
  }
  WriteLog("SaveStackZeroMotion: Zero-motion stack saved OK");
  return true;
}

void CAutoRunDlg::HandleStepZeroMotion(int64_t stage) {
  if (!cmdLineRun_) return;
  if (stage == 1) {
    WriteLog("HandleAutoRunFinished: No tracks identified.");
    ReportSearchedMotion("HandleAutoRunFinished");
  }
  if (settings_.saveZeroMotion && host_->GetReferenceImage() == nullptr && !medianCombineStarted_) {
    // The images are loaded by a median-combine run first; its end brings this step again.
    medianCombineStarted_ = true;
    if (host_->StartMedianCombine() == nullptr) return;
    WriteLog("HandleStepZeroMotion: The median-combine run could not start");
  }
  if (settings_.saveZeroMotion) SaveStackZeroMotion();
  PostMessage(MSG_STEP_DONE, 10, 0);
}

bool CAutoRunDlg::SaveDoneFile() {
  if (outputDir_.empty()) {
    WriteLog("SaveDoneFile: Creating output directory...");
    CreateOutputDir();
  }
  WriteLog("SaveDoneFile: Saving done.txt file...");
  DONE_FILE_VALUES values;
  const TRACKER_METADATA* metadata = host_->GetTrackerMetadata();
  if (trackerStarted_ && metadata != nullptr) values.trackSeconds = metadata->elapsedSeconds;
  values.fastTracks = host_->GetFastTrackCount() != 0;
  values.leftOutObservations = leftOutObservations_;
  values.skippedFrames = unreadableFrames_;
  bool profileActive = false;
  const OBSERVATORY_INFO observatory = host_->GetObservatoryCopy(&profileActive);
  if (profileActive) values.observatoryId = observatory.unique_id;
  if (CImgData* reference = host_->GetReferenceImage()) {
    CFITSHeader header;
    const bool read = header.ReadFile(reference->GetPath(), false);
    FillDoneFileImageValues(*reference, read ? &header : nullptr, &values);
  } else {
    std::string first;
    if (host_->GetImageFilename(0, first)) FillDoneFileValuesFromFile(first, &values);
  }
  values.unwrittenOutputs = static_cast<int>(UnwrittenOutputs().size());
  std::string error;
  if (!WriteDoneFile(outputDir_, values, &error)) {
    WriteLog("SaveDoneFile: Unable to open 'done.txt' file for writing.");
    RecordUnwrittenOutput(outputDir_ + "/done.txt", error);
    return false;
  }
  WriteLog("SaveDoneFile: 'done.txt' file saved OK");
  return true;
}

bool CAutoRunDlg::CopyObsFileToOutputDirectory(const std::string& path) {
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    WriteLog("CopyObsFileToOutputDirectory: Unable to open '" + path + "'; nothing copied");
    return true;
  }
  if (outputDir_.empty()) {
    WriteLog("CopyObsFileToOutputDirectory: Creating output directory...");
    CreateOutputDir();
  }
  WriteLog("CopyObsFileToOutputDirectory: Copying obs file...");
  const std::string copy = outputDir_ + "/saved-obs-file.txt";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!WriteFileAtomic(copy, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                       &error)) {
    WriteLog("CopyObsFileToOutputDirectory: Unable to write '" + copy + "': " + error);
    RecordUnwrittenOutput(copy, error);
    return false;
  }
  WriteLog("CopyObsFileToOutputDirectory: Copy OK");
  return true;
}

std::string CAutoRunDlg::TargetObsFilePath() const {
  const std::string folder = GetPathDirectory(datasetPath_);
  return (folder.empty() ? std::string() : folder + "/") + kTargetObsFileName;
}

void CAutoRunDlg::SaveReviewDoneFile() {
  const std::string path = outputDir_ + "/done-cm.txt";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    WriteLog("SaveReviewDoneFile: Unable to open '" + path + "' for writing.");
    return;
  }
  WriteLog("SaveReviewDoneFile: 'done-cm.txt' file saved OK");
}

void CAutoRunDlg::HandleAutoRunFinished() {
  if (!cmdLineRun_) return;
  AddStatus("Auto Run completed", true);
  WriteLog("HandleAutoRunFinished: Auto Run completed." +
           (unreadableFrames_ > 0 ? " " + std::to_string(unreadableFrames_) + " unreadable frame(s) skipped."
                                  : std::string()));
  if (reviewRun_) {
    SaveReviewDoneFile();
  } else {
    // The target's ephemeris and observations go with the results.
    if (CImageManagerDlg* images = host_->GetImageManager();
        images != nullptr && !outputDir_.empty() && images->SaveDatasetEphemerisIfAny(outputDir_)) {
      WriteLog("HandleAutoRunFinished: Dataset ephemeris saved");
    }
    SaveDoneFile();
    // A dataset without a target-observation file has nothing to copy.
    if (const std::string targets = TargetObsFilePath(); std::filesystem::is_regular_file(targets)) {
      CopyObsFileToOutputDirectory(targets);
    }
  }
  // A run without windows has nobody to close it: it always ends here.
  if (settings_.closeOnFinish || !host_->IsInteractive()) {
    WriteLog("HandleAutoRunFinished: Closing program per user settings");
    Exit(0);
  }
}
