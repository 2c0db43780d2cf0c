// The steps of an unattended run after loading, each the handling of MSG_STEP_DONE: the tracker,
// the output folder, grading, known objects, observations, track lists, the zero-motion stack and
// the done file.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "automation/auto_run_dlg.h"
#include "automation/done_file.h"
#include "core/app_core.h"
#include "core/message_codes.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_sources.h"
#include "review/observation_job.h"
#include "tracking/track_file.h"
#include "tracking/track_verification.h"
#include "tracking/tracker_config.h"

namespace fs = std::filesystem;

namespace {

// The fastest motion searched without a speed limit, arcseconds per minute.
constexpr double kDefaultFastestSpeed = 10.0;
// The step of the motion grid when the run names none, pixels.
constexpr double kDefaultMinImageShift = 1.0;

std::string IndexedName(const char* prefix, int index) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05i", prefix, index);
  return text;
}

// The stored tracker configuration from the run's settings: the search the settings ask for,
// with the motion grid from the fastest speed and the reference image's plate scale.
void FillTrackerConfig(const AUTO_RUN_SETTINGS& s, const CImgData& reference, TRACKER_CONFIG& config) {
  PrepareTrackerConfigForRun(config, 1, 0, 0);
  config.forceGranularity = s.forceGranularity ? 1 : 0;
  if (s.forceGranularity) config.granularityPct = std::clamp(s.granularity, 0, 100);
  config.limitSpeed = s.limitSpeed ? 1 : 0;
  config.speedStart = s.speedStart;
  config.speedStop = s.speedStop;
  config.limitPositionAngle = s.limitPA ? 1 : 0;
  config.positionAngleStart = s.paStart;
  config.positionAngleStop = s.paStop;
  config.cropSearch = s.cropSearch ? 1 : 0;
  config.cropPixels = s.cropAmount;
  config.multithreading = s.enableMultithreading ? 1 : 0;
  config.threadCount = std::max(1, s.numThreads);
  const double measured = reference.ComputePixelScale();
  const double scale = measured > 0 ? measured : 1.0;
  const double fastest = s.limitSpeed && s.speedStop > 0 ? s.speedStop : kDefaultFastestSpeed;
  config.rateStart = 60.0 * scale / fastest;  // seconds per pixel at the fastest speed
  config.rateStop = config.rateStart;
  config.minImageShift = s.minImageShift > 0 ? s.minImageShift : kDefaultMinImageShift;
}

}  // namespace

void CAutoRunDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_STEP_DONE) {
    RunStep(static_cast<int>(wParam), lParam);
  } else if (code == MSG_FILES_ADDED && wParam == 5) {
    AfterLoading();
  }
}

void CAutoRunDlg::RunStep(int step, int64_t lParam) {
  if (exited_) return;
  switch (step) {
    case 1: HandleTracker(); return;
    case 2: HandleVerify(); return;
    case 3: HandleCatalogLoaded(lParam); return;
    case 4:
      // Track optimisation is not part of this build: the run goes on with the tracks as found.
      WriteLog("HandleOptimizeTracks: Track optimisation is not available in this build.");
      PostMessage(MSG_STEP_DONE, 5, 0);
      return;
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
  return !((settings_.trackerFlags & kTrackerFlagFast) && !(settings_.trackerFlags & kTrackerFlagSynthetic));
}

void CAutoRunDlg::HandleTracker() {
  std::string first;
  std::error_code ec;
  if (!g_pAppCore->GetImageFilename(0, first) || !fs::exists(first, ec)) {
    WriteLog("HandleTracker: GetImageFilename(...) [FAILED]");
    return Exit(1);
  }
  CImgData probe;
  if (!probe.LoadWCSFromFile(first)) {
    WriteLog("HandleTracker: First image lacks WCS information [ERROR]");
    return Exit(1);
  }
  const std::string folder = GetPathDirectory(datasetPath_);
  const std::string obsFile = (folder.empty() ? std::string() : folder + "/") + "auto-run-obs-file.txt";
  if (fs::exists(obsFile, ec)) {
    // The orbit fit needs the local orbit fitter, which this build cannot start; nobody is there
    // to answer an alert, so the run ends with the reason in the log.
    WriteLog("LoadObsFile: This feature requires local Find_Orb.");
    WriteLog("LoadObsFile: Navigate to Settings->Find_Orb and specify path to Local Find_Orb.");
    WriteLog("HandleTracker: LoadObsFile returned failure. [ERROR]");
    return Exit(1);
  }
  WriteLog("LoadObsFile: No obs file in path='" + obsFile + "' (OK)");
  WriteLog("HandleTracker: Proceeding to start tracker...");
  if (!IsSyntheticTracker()) {
    WriteLog("HandleTracker: Tracker type=F.A.S.T");
    WriteLog("HandleTracker: The Z.A.Z.O. tracker is not available in this build. [ERROR]");
    return Exit(1);
  }
  WriteLog("HandleTracker: Tracker type=Synthetic");
  trackerStarted_ = true;
  FillTrackerConfig(settings_, probe, g_pAppCore->GetTrackerConfig());
  g_pAppCore->SetSkipTrackerConfig(1);
  g_pAppCore->SetRunType(3);
  if (const char* refusal = g_pAppCore->StartRun(false)) {
    WriteLog(std::string("HandleTracker: The tracker could not start: ") + refusal);
    Exit(1);
  }
}

bool CAutoRunDlg::CreateOutputDir() {
  std::string first;
  g_pAppCore->GetImageFilename(0, first);
  std::string folder = GetPathDirectory(first);
  if (folder.empty()) folder = datasetPath_;
  outputDir_ = folder + "_o";
  std::error_code ec;
  fs::create_directories(outputDir_, ec);
  return true;
}

bool CAutoRunDlg::CleanOutputDirectory() {
  std::error_code ec;
  fs::directory_iterator it(outputDir_, ec);
  if (ec) {
    WriteLog("CleanOutputDirectory: Unable to retrieve contents of directory.");
    return false;
  }
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : it) entries.push_back(entry.path());
  for (const fs::path& entry : entries) fs::remove_all(entry, ec);
  return true;
}

void CAutoRunDlg::CreateTracksDir(bool cm) {
  std::error_code ec;
  fs::create_directories(outputDir_ + (cm ? "/tracks-cm" : "/tracks"), ec);
}

void CAutoRunDlg::HandleVerify() {
  CreateOutputDir();
  if (!CleanOutputDirectory()) {
    WriteLog("HandleVerify: CleanOutputDirectory(...) FAILED");
    return Exit(1);
  }
  CreateTracksDir(false);
  // The catalogue load ends on a worker, which posts step 3 with its result.
  waitingForCatalog_ = true;
  if (!g_pAppCore->LoadStarCatalog(false)) {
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
  PostMessage(MSG_STEP_DONE, 5, 0);
}

void CAutoRunDlg::GradeTracks() {
  CImgData* reference = g_pAppCore->GetImage(0);
  if (reference == nullptr || reference->GetFrameTable() == nullptr) return;
  TrackList& tracks = reference->GetTrackList();
  const CONFIDENCE_JOB job = MakeConfidenceJob(reference->GetFrameTable(), reference->GetFrameCount(), 0);
  const std::atomic<bool> cancel{false};
  GradeTracksOnWorkers(*reference, tracks, job, GetVerifyThreadCount(0), cancel);
  // Unknown 0 < None 1 < Low 2 < Medium 3 < High 4: tracks below the minimum go, then all after
  // the first numTracksToVerify.
  std::erase_if(tracks, [this](const std::unique_ptr<IMG_TRACK>& t) { return t->confidence < settings_.minTrackConfidence; });
  if (settings_.numTracksToVerify >= 0 && tracks.size() > static_cast<size_t>(settings_.numTracksToVerify)) {
    tracks.resize(static_cast<size_t>(settings_.numTracksToVerify));
  }
  WriteLog("HandleConfidenceTracks: " + std::to_string(tracks.size()) + " track(s) kept");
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

void CAutoRunDlg::HandleStepKnownObjects() {
  WriteLog("HandleStepKnownObjects: Loading known objects...");
  // No element file is loaded in this build: every track stays without a known object.
  WriteLog("HandleStepKnownObjects: No orbital elements available; tracks stay unmatched");
  PostMessage(MSG_STEP_DONE, 7, 0);
}

void CAutoRunDlg::CreateObservations() {
  CImgData* reference = g_pAppCore->GetImage(0);
  if (reference == nullptr) {
    WriteLog("CreateObservations(1): GetImgFromIdx(0) returned NULL");
    return;
  }
  CObsListADESDlg obsList;
  const TrackList& tracks = reference->GetTrackList();
  const int n = std::min<int>(settings_.numTracksToVerify, static_cast<int>(tracks.size()));
  for (int i = 0; i < n; ++i) {
    const std::string name = IndexedName("C", i);
    OBSERVATION_JOB* job = VerifyTrack::CreateObservations(nullptr, nullptr, reference, tracks[static_cast<size_t>(i)].get(),
                                                           3, "", "", name.c_str(), false, nullptr, 0, false);
    if (job == nullptr || job->observations.empty()) {
      WriteLog("CreateObservations(1): Error creating observations for track index " + std::to_string(i));
      VerifyTrack::FreeObservationJob(job);
      continue;
    }
    for (const ObservationPtr& entry : job->observations) {
      obsList.AddEntry(*entry, false);
      WriteLog("CreateObservations: track " + std::to_string(i) + ": RA " + entry->raText + ", Dec " + entry->decText);
    }
    obsList.HandleMsgObsListADESSave(i);
    for (const ObservationPtr& entry : job->observations) obsList.GetStaging().emplace_back(NewObservationCopy(*entry));
    obsList.Reset(false);
    VerifyTrack::FreeObservationJob(job);
  }
  // The report files name the reference catalogue of the star-catalogue settings and the site of
  // the active observatory profile; the report writer ends the run when it cannot write them.
  REPORT_CATALOG_SETTINGS catalog;
  if (!GetReportCatalogSettings(false, catalog)) {
    WriteLog("CreateObservations: Report files need star catalog settings (Settings->Star Catalog); "
             "observations are kept per track");
    return;
  }
  bool observatoryDefined = false;
  g_pAppCore->GetObservatory(&observatoryDefined);
  if (!observatoryDefined) {
    WriteLog("CreateObservations: Report files need an observatory profile (Settings->Observatory)");
  }
  obsList.HandleMsgObsListADESGenReport();
}

void CAutoRunDlg::HandleCreateObs(int64_t stage) {
  if (stage == 0) {
    if (settings_.skipObservations) {
      WriteLog("HandleCreateObs: Observations skipped per settings");
    } else {
      CreateObservations();
    }
    PostMessage(MSG_STEP_DONE, 8, 0);
  } else if (stage != 1) {
    WriteLog("HandleCreateObs: Reached unknown stage");
  }
}

bool CAutoRunDlg::SaveTracks() {
  CImgData* reference = g_pAppCore->GetImage(0);
  if (reference == nullptr) return false;
  TrackFile file;
  file.SetNumImages(static_cast<uint32_t>(g_pAppCore->GetImageCount()));
  file.SetWidth(static_cast<uint32_t>(reference->GetWidth()));
  file.SetHeight(static_cast<uint32_t>(reference->GetHeight()));
  file.SetStartTime(reference->GetObsTime());
  file.SetExposure(reference->GetExposure());
  file.SetSensitivity(reference->GetSensitivity());
  file.SetMinThreshold(static_cast<uint16_t>(reference->GetMinThreshold()));
  file.SetThreshold(static_cast<uint16_t>(reference->GetThreshold()));
  file.SetChecksum(g_pAppCore->GetLastImageChecksum());
  if (reference->HasWCS()) file.SetWCS(*reference->GetWCS());
  file.SetMetadata(g_pAppCore->GetTrackerMetadata());
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    std::string path;
    if (g_pAppCore->GetImageFilename(i, path)) file.AddFileName(GetPathFilename(path));
  }
  file.SetTracks(reference->GetTrackList());
  const std::string all = outputDir_ + "/track_list_all.trk";
  std::string error;
  if (!file.SaveSplit(all, outputDir_ + "/track_list_only_known.trk", outputDir_ + "/track_list_only_unknown.trk", error,
                      settings_.numTracksToVerify, true)) {
    WriteLog("SaveTracks: Failed to save track file '" + all + "'");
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

void CAutoRunDlg::SaveStackZeroMotion() {
  WriteLog("SaveStackZeroMotion: Saving zero-motion stack");
  CImgData* reference = g_pAppCore->GetImage(0);
  if (reference == nullptr) {
    WriteLog("SaveStackZeroMotion: Reference image is NULL (images not loaded)");
    return;
  }
  if (outputDir_.empty()) CreateOutputDir();
  const uint16_t* stack = reference->GetMedianStack();
  std::vector<uint16_t> scratch(static_cast<size_t>(reference->GetWidth()) * static_cast<size_t>(reference->GetHeight()));
  if (stack == nullptr || !reference->WriteFITSFile(outputDir_ + "/zero-motion.fits", stack, nullptr, nullptr,
                                                    reference->GetWidth(), reference->GetHeight(), scratch.data(),
                                                    false, nullptr)) {
    WriteLog("SaveStackZeroMotion: Unable to write the zero-motion stack");
    return;
  }
  WriteLog("SaveStackZeroMotion: Zero-motion stack saved OK");
}

void CAutoRunDlg::HandleStepZeroMotion(int64_t stage) {
  if (!cmdLineRun_) return;
  if (stage == 1) WriteLog("HandleAutoRunFinished: No tracks identified.");
  if (settings_.saveZeroMotion && g_pAppCore->GetImage(0) == nullptr && !medianCombineStarted_) {
    // The images are loaded by a median-combine run first; its end brings this step again.
    medianCombineStarted_ = true;
    if (g_pAppCore->AutoRunMedianCombine() == nullptr) return;
    WriteLog("HandleStepZeroMotion: The median-combine run could not start");
  }
  if (settings_.saveZeroMotion) SaveStackZeroMotion();
  PostMessage(MSG_STEP_DONE, 10, 0);
}

void CAutoRunDlg::SaveDoneFile() {
  if (outputDir_.empty()) {
    WriteLog("SaveDoneFile: Creating output directory...");
    CreateOutputDir();
  }
  WriteLog("SaveDoneFile: Saving done.txt file...");
  DONE_FILE_VALUES values;
  const TRACKER_METADATA* metadata = g_pAppCore->GetTrackerMetadata();
  if (trackerStarted_ && metadata != nullptr) values.trackSeconds = metadata->elapsedSeconds;
  values.fastTracks = !g_pAppCore->GetFastTracks().empty();
  if (CImgData* reference = g_pAppCore->GetImage(0)) {
    CFITSHeader header;
    const bool read = header.ReadFile(reference->GetPath(), false);
    FillDoneFileImageValues(*reference, read ? &header : nullptr, &values);
  } else {
    std::string first;
    if (g_pAppCore->GetImageFilename(0, first)) FillDoneFileValuesFromFile(first, &values);
  }
  if (!WriteDoneFile(outputDir_, values)) {
    WriteLog("SaveDoneFile: Unable to open 'done.txt' file for writing.");
    return;
  }
  WriteLog("SaveDoneFile: 'done.txt' file saved OK");
}

void CAutoRunDlg::HandleAutoRunFinished() {
  if (!cmdLineRun_) return;
  AddStatus("Auto Run completed", true);
  WriteLog("HandleAutoRunFinished: Auto Run completed.");
  SaveDoneFile();
  // A run without windows has nobody to close it: it always ends here.
  if (settings_.closeOnFinish || !g_pAppCore->IsInteractive()) {
    WriteLog("HandleAutoRunFinished: Closing program per user settings");
    Exit(0);
  }
}
