// The controller's track-file steps: choosing and checking a file, loading it with its images
// (run type 10) or without them, and the run metadata that files store.
#include <vector>

#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "tracking/load_track_file_into_image.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/track_file.h"

namespace {

constexpr char kTrackFileExtension[] = "trk";
constexpr char kTrackFileTitle[] = "Track Files";
// The longest path a 4096-byte path field holds with its terminating zero.
constexpr size_t kMaxChosenPathBytes = 4095;

// The folder of the images of a track file: its own, without a trailing "_o".
std::string TrackFileImageFolder(const std::string& trackFilePath) {
  std::string folder = GetPathDirectory(trackFilePath);
  if (folder.size() > 2 && folder.ends_with("_o")) folder.resize(folder.size() - 2);
  return folder;
}

// Reads a track file into the controller's reference image, with the controller's tracks,
// Z.A.Z.O. tracks and run metadata.
bool LoadTrackFileIntoControllerImage(CAppCore& core, CImgData& image, const std::string& path) {
  return LoadTrackFileIntoImage(
      image, core.GetTrackerResult().tracks, path, core.GetImageCount(), &core.GetFastTracks(),
      [&core](const TRACKER_METADATA* metadata) { core.SetTrackerMetadata(metadata); }, nullptr, false);
}

int32_t CountConfiguredVectors(const CImgData& reference, const TRACKER_CONFIG& config, int referenceTimeMode) {
  if (config.skipConfig != 0) return 0;
  if (config.limitSpeed == 1 || config.limitPositionAngle == 1) {
    MotionLimits limits;
    limits.limitSpeed = config.limitSpeed == 1;
    limits.speedStart = config.speedStart;
    limits.speedStop = config.speedStop;
    limits.limitPA = config.limitPositionAngle == 1;
    limits.paStart = config.positionAngleStart;
    limits.paStop = config.positionAngleStop;
    int count = 0;
    CountMotionVectors(reference, nullptr, &count, config.granularityPct, config.rateStart, config.minImageShift,
                       limits, referenceTimeMode);
    return count;
  }
  std::vector<MOTION_RATE> rates;
  ComputeRateSteps(reference, rates, config.granularityPct, config.rateStart, config.minImageShift,
                   referenceTimeMode);
  const auto n = static_cast<int32_t>(rates.size());
  return 4 * n * n;
}

}  // namespace

// Replaces the metadata with a deep copy; null clears it.
void CAppCore::SetTrackerMetadata(const TRACKER_METADATA* metadata) {
  m_pTrackerMetadata = metadata ? std::make_unique<TRACKER_METADATA>(*metadata) : nullptr;
}

// The metadata of the current run from the configuration and the reference image (vector
// count, image count, size, thresholds, track count; elapsed 0, version 6015), stored with
// SetTrackerMetadata. Nothing without a loaded image.
void CAppCore::BuildTrackerMetadata() {
  const CImgData* reference = GetImage(0);
  if (!reference) return;
  TRACKER_METADATA metadata;
  metadata.config = std::make_unique<TRACKER_CONFIG>(m_trackerConfig);
  metadata.motionVectorCount = CountConfiguredVectors(*reference, m_trackerConfig, m_iComputePassOption);
  metadata.imageCount = GetImageCount();
  metadata.width = reference->GetWidth();
  metadata.height = reference->GetHeight();
  metadata.elapsedSeconds = 0;
  metadata.threshold = reference->GetThreshold();
  metadata.sensitivity = reference->GetSensitivity();
  metadata.minThreshold = reference->GetMinThreshold();
  metadata.trackCount = static_cast<int32_t>(m_trackerResult.tracks.size());
  metadata.version = kTrackerMetadataVersion;
  SetTrackerMetadata(&metadata);
}

// A path from the file chooser; empty when cancelled or without a chooser. The chooser asks for
// a path by extension and title ("trk", "Track Files" for track files); an empty answer is a
// cancel, and without a chooser an empty path cannot be chosen.
std::string CAppCore::ChooseFilePath(const std::string& extension, const std::string& title) {
  if (!m_fileChooser) {
    AddStatus0("No file chooser is available to pick a file.", false);
    return {};
  }
  std::string chosen = m_fileChooser(extension, title);
  if (chosen.empty()) {
    AddStatus0("No file was chosen: nothing was loaded.", false);
    return {};
  }
  // Paths travel on in fixed fields of 4096 bytes: a longer one is refused, never cut.
  if (chosen.size() > kMaxChosenPathBytes) {
    AddStatus0("The chosen path is longer than 4095 bytes: nothing was loaded.", false);
    return {};
  }
  return chosen;
}

// Reads and checks the track file (any image count), remembers its path and checksum; an
// "Error" alert with the reader's text when it cannot be read.
bool CAppCore::ChooseTrackFile(const std::string& path) {
  m_szTrackFileToLoad.clear();
  const std::string chosen = path.empty() ? ChooseFilePath(kTrackFileExtension, kTrackFileTitle) : path;
  if (chosen.empty()) return false;
  TrackFile file;
  std::string error;
  if (!file.Load(chosen, error, -1)) {
    MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
    return false;
  }
  m_szTrackFileToLoad = chosen;
  m_uExpectedChecksum = file.GetChecksum();
  return true;
}

// File > Load Tracks: the track file for the listed images (run type 10), or with its images
// when the list is empty or was not filled by the user. path empty: ask for it.
void CAppCore::RunLoadTracks(const std::string& path) {
  if (IsBusy()) return;
  m_bLoadingTracks = true;
  if (GetImageManagerCount() == 0 || !m_pImageManagerDlg->IsImagesAddedByUser()) {
    LoadTrackFileAndImages(path);
    return;
  }
  const int minimum = GetMinImageCount();
  if (GetImageManagerCount() < minimum) {
    const std::string text = "Please provide at least " + std::to_string(minimum) + " images";
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    return;
  }
  if (!ChooseTrackFile(path)) return;
  SetRunType(RUN_LOAD_TRACKS);
  StartRun(false);
}

// Resets, then adds the images the track file names from its folder (a folder ending in "_o"
// without those two characters); the follow-up starts run type 10. False, after an "Error"
// alert, when the track file cannot be read or its images cannot be added.
bool CAppCore::LoadTrackFileAndImages(const std::string& path) {
  if (IsBusy() || !ChooseTrackFile(path)) return false;
  ResetAll();
  ClearImageList();
  std::vector<std::string> names;
  {
    CImgData reader;
    TrackList unread;  // names only: the tracks are not read
    reader.SetTrackFileOnly(true);
    LoadTrackFileIntoImage(reader, unread, m_szTrackFileToLoad, 0, nullptr, {}, &names, true);
  }
  const std::string folder = TrackFileImageFolder(m_szTrackFileToLoad);
  constexpr int followUp = static_cast<int>(FilesAddedFollowUp::kLoadTracks);
  if (!names.empty() && m_pImageManagerDlg->AddFilesByName(nullptr, followUp, folder, names)) return true;
  m_szTrackFileToLoad.clear();
  MessageBox("Error",
             "Unable to load images specified in track file.\r\nPlease ensure the track file is in the same "
             "directory as the images from which it was generated.\r\nAlternatively, you may first load the "
             "image files into the Image Manager.",
             MessageBoxStyle::kCritical);
  return false;
}

// Resets and loads the track file into a placeholder image, then shows the tracks.
void CAppCore::OpenTrackFileOnly(const std::string& path) {
  ResetAll();
  auto* placeholder = new CImgData();
  placeholder->SetContext(this);
  placeholder->SetTrackFileOnly(true);
  m_vecImages.push_back(placeholder);
  const std::string chosen = path.empty() ? ChooseFilePath(kTrackFileExtension, kTrackFileTitle) : path;
  if (chosen.empty()) return;
  if (!LoadTrackFileIntoControllerImage(*this, *placeholder, chosen)) return;
  m_szTrackFilePath = chosen;
  ShowTrackResults();
}

// Run type 10's last step: the remembered track file into the reference image.
void CAppCore::LoadRememberedTrackFile() {
  if (m_szTrackFileToLoad.empty()) {
    MessageBox("Error", "OnStackingComplete: Expected track file path to be non-NULL", MessageBoxStyle::kCritical);
    return;
  }
  CImgData* reference = GetImage(0);
  const bool loaded = reference && LoadTrackFileIntoControllerImage(*this, *reference, m_szTrackFileToLoad);
  // The ephemeris an unattended run saved beside its track file comes back with it.
  m_pImageManagerDlg->LoadDatasetEphemeris(m_szTrackFileToLoad);
  if (loaded) {
    m_szTrackFilePath = m_szTrackFileToLoad;
  } else if (IsCmdLineReviewActive()) {
    // Nobody will load it by hand: the review ends here.
    m_pCmdLineReview->Fail("Unable to load the tracks of '" + m_szTrackFileToLoad + "'");
    m_szTrackFileToLoad.clear();
    return;
  }
  m_szTrackFileToLoad.clear();
  SaveImages(false, false);
}
