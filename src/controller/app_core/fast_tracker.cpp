// Run type 22, the Z.A.Z.O. search: its settings before the search and its results after.
#include <algorithm>
#include <string>

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "core/window_controller_link.h"
#include "image/img_data.h"
#include "review/fast_track_exports.h"
#include "tracking/config_tracker_fast_dlg.h"
#include "tracking/settings_fast_tracker.h"

namespace {

// WndConfigTrackerFast run modally; true on OK, and without a window system (the saved
// settings then apply).
bool AskFastTrackerConfig(CAppCore& core) {
  bool shown = false;
  const bool confirmed = core.RunModalWindow("WndConfigTrackerFast", nullptr, [&](WindowControllerLink& wnd) {
    shown = wnd.Logic().As<CConfigTrackerFastDlg>() != nullptr;
  });
  return confirmed || !shown;
}

}  // namespace

// Run type 22 before its search: empties the Z.A.Z.O. track list and writes the Z.A.Z.O.
// settings from the plug-in run options or the auto-run settings, or lets the user choose them
// in their window. False when the user cancelled.
bool CAppCore::PrepareFastTrackerRun() {
  ClearFastTrackList();
  if (IsPluginWaiting()) {
    SaveSettingsFastTracker(FastTrackerSettingsFromRunOptions(m_trackerRunOptions));
    return true;
  }
  if (m_bAutoRunActive && m_pAutoRunDlg) {
    const AUTO_RUN_SETTINGS& a = m_pAutoRunDlg->GetSettings();
    SaveSettingsFastTracker(
        FastTrackerSettingsFrom(a.limitSpeed, a.speedStart, a.speedStop, a.limitPA, a.paStart, a.paStop, 0));
    return true;
  }
  return AskFastTrackerConfig(*this);
}

// MSG_VIEW_TRACKS of run type 22: the Z.A.Z.O. results window or the no-tracks paths.
void CAppCore::ShowFastTrackResults() {
  CImgData* reference = GetImageCount() > 0 ? GetImage(0) : nullptr;
  if (reference == nullptr) {
    if (IsPluginWaiting()) FailWaitingPlugins();
    return;
  }
  if (m_fastTracks.empty()) {
    if (IsPluginWaiting()) {
      AddStatus0("No tracks identified", false);
      ResumeWaitingPlugins();
    } else if (m_bAutoRunActive) {
      PostToAutoRun(MSG_STEP_DONE, 9, 1);
    } else {
      MessageBox("Info", "No tracks identified", MessageBoxStyle::kInfo);
    }
    return;
  }
  ShowCatalogWindow("WndFastTrackerResults", false);
  ShowCatalogWindow("WndFastTrackerResults", true);
  AddStatus0(std::to_string(m_fastTracks.size()) + " fast tracks identified.", false);
  if (IsPluginWaiting()) {
    ResumeWaitingPlugins();
    return;
  }
  if (reference->IsTrackFileOnly()) return;
  if (m_bAutoRunActive) PostToAutoRun(MSG_STEP_DONE, 2, 0);
}

// The first count (-1 all) Z.A.Z.O. tracks as track files (version 7015) with the loaded set's
// names, thresholds, first image and plate solution: all of them, those matched with a known
// object or satellite and the others; an empty path is not written. False with error set.
bool CAppCore::SaveFastTrackFiles(const std::string& all, const std::string& matched, const std::string& unmatched,
                                  int count, std::string* error) {
  const CImgData* reference = GetImageCount() > 0 ? GetImage(0) : nullptr;
  if (reference == nullptr) {
    *error = "No images are loaded.";
    return false;
  }
  FastTrackFileSave save;
  save.pathAll = all;
  save.pathKnown = matched;
  save.pathUnknown = unmatched;
  save.count = count;
  FillFastTrackFileFacts(&save);
  return ::SaveFastTrackFiles(m_fastTracks, *reference, save, error);
}

// The loaded set's part of such a file: image count, tracker metadata, names and checksum.
void CAppCore::FillFastTrackFileFacts(FastTrackFileSave* save) {
  save->imageCount = GetImageCount();
  save->metadata = m_pTrackerMetadata.get();
  save->imageFileNames.clear();
  for (int i = 0; i < GetImageCount(); ++i) {
    if (const CImgData* image = GetImage(i)) save->imageFileNames.push_back(GetPathFilename(image->GetPath()));
  }
  save->checksum = GetLastImageChecksum();
}
