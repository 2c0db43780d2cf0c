// The track viewer: table, animation, observation text and the actions on a track.
#include "review/track_viewer_dlg.h"

#include <ctime>
#include <cstdio>
#include <cstring>

#include "calculators/packed_designation.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "orbits/obs_codes.h"
#include "reports/existing_observations_dlg.h"
#include "reports/iod_report_file.h"
#include "reports/object_ident.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/selected_observations.h"
#include "review/digest2_run.h"
#include "review/track_c_observations.h"
#include "satellites/settings_report_iod.h"

namespace {

// Turns a list of tracks owned elsewhere into filtered table rows, and a chosen row into stack
// images, observation text and a running animation. Selecting a row, handing over a dataset and
// toggling a filter lead to ShowTrack, which reads the track's folder and restarts or stops the
// timer. Menu actions arrive as strings, change m_settings, save them and pass the value on to the
// image object. The digest2 and orbit actions first write the track's observations to a file in
// the application-data folder and work from there. The view, image and host pointers may be null,
// so code that uses them checks first or relies on its caller's check.
constexpr int kTrackViewerAnimationChoices[] = {50, 100, 250, 375, 500, 750, 1000, 1500, 2000, 3000};
// The kind of WriteSelectedObservations that writes plain lines.
constexpr int kTrackViewerPlainLines = -1;
// The selection of AddObsFromSnapshot that takes the "C" entries.
constexpr int kTrackViewerSelectionC = 3;
constexpr size_t kTrackViewerUnpackedSize = 257;

// Builds the name both for the menu entry and for the comparisons in PerformMenuAction and
// IsMenuChecked, so 250 gives "onAnimation250" in all three. A new interval therefore needs only a
// new element in the array.
std::string TrackViewerAnimationAction(int ms) { return "onAnimation" + std::to_string(ms); }

std::string TrackViewerAppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

}  // namespace

const std::vector<TrackViewerMenuEntry>& TrackViewerMenu() {
  // The lambda runs once, on the first call; later calls return the same vector, so references to
  // its entries stay valid.
  static const std::vector<TrackViewerMenuEntry> menu = [] {
    std::vector<TrackViewerMenuEntry> entries;
    for (const int ms : kTrackViewerAnimationChoices) {
      entries.push_back({"Animation", std::to_string(ms) + "ms", TrackViewerAnimationAction(ms)});
    }
    entries.push_back({"Animation", "-", ""});
    entries.push_back({"Animation", "None", "onAnimationNone"});
    entries.push_back({"Animation", "-", ""});
    entries.push_back({"Animation", "Full Stack", "onAnimationFullStack"});
    entries.push_back({"Zoom", "2x", "onZoom2x"});
    entries.push_back({"Zoom", "4x", "onZoom4x"});
    entries.push_back({"Combine Mode", "Median", "onCombineMedian"});
    entries.push_back({"Combine Mode", "Average", "onCombineAverage"});
    entries.push_back({"Show", "Known", "onShowKnown"});
    entries.push_back({"Show", "Unknown", "onShowUnknown"});
    return entries;
  }();
  return menu;
}

CTrackViewerDlg::CTrackViewerDlg(TrackViewerHost* host) : m_pHost(host) {}

CTrackViewerDlg::~CTrackViewerDlg() {
  // The timer stops first because its callback steps the image object. The sink is then removed
  // because it captures this and the image object can outlive the dialog; that object must still
  // exist at this point.
  m_timer.Stop();
  if (m_pImg) m_pImg->SetFrameTextSink(nullptr);
}

void CTrackViewerDlg::SetImgDatasetTrack(CImgDatasetTrack* img) {
  m_pImg = img;
  if (m_pImg) {
    // ReadSettings passes on the same two values, so the settings may be read before or after the
    // image object is attached.
    m_pImg->SetZoom(m_settings.zoom);
    m_pImg->SetCombineMode(m_settings.combineMode);
    m_pImg->SetFrameTextSink([this](int frame) { SetFrameText(frame); });
  }
}

void CTrackViewerDlg::ReadSettings() {
  LoadSettingsTrackViewer(m_settings);
  if (m_pImg) {
    m_pImg->SetZoom(m_settings.zoom);
    m_pImg->SetCombineMode(m_settings.combineMode);
  }
}

void CTrackViewerDlg::SaveSettings() { SaveSettingsTrackViewer(m_settings); }

// A true result also tells the callers that m_pNavigator is not null, which AddObservations relies
// on. The folder is empty until SetDataset gets a list and again after it gets a null one.
bool CTrackViewerDlg::HasCurrentDataset() const {
  return m_pNavigator != nullptr && m_pNavigator->HasCurrentDataset() && !m_folder.empty();
}

void CTrackViewerDlg::SetDataset(const std::string& folder, bool fastTracker, const std::string& targetName,
                                 std::vector<DATASET_TRACK>* tracks) {
  if (tracks == nullptr) {
    ForgetDataset();
    m_folder.clear();
    m_targetName.clear();
    if (m_pImg) m_pImg->Clear();
    RedrawImage();
    return;
  }
  m_folder = folder;
  m_bFast = fastTracker;
  m_targetName = targetName;
  m_pTracks = tracks;
  FillTable();
  if (!m_items.empty()) {
    // The first row's track is shown without being selected: m_selectedRows stays empty, so
    // actions that use ChosenTrack(false) do nothing until a row is chosen.
    ShowTrack(*m_items.front().getTrack());
  } else {
    if (m_pImg) m_pImg->Clear();
    RedrawImage();
  }
}

void CTrackViewerDlg::RefreshTable() { FillTable(); }

// The items hold pointers into the navigator's list, so they go together with the list pointer and
// before the reload, which must not find a row whose track is about to be freed. The folder and
// the images stay as they are.
void CTrackViewerDlg::ForgetDataset() {
  m_pTracks = nullptr;
  m_items.clear();
  m_selectedRows.clear();
  if (m_pView) m_pView->ReloadTable();
}

// Rebuilds the rows from the tracks that pass the confidence and known filters, and writes each
// one's row number back into the navigator's record. With a minimum of 3, confidences 2, 4 and 3
// give no row, row 0 and row 1. The items keep the addresses of the vector's elements, so the
// navigator must not grow or shrink the list without a ForgetDataset or a new fill.
void CTrackViewerDlg::FillTable() {
  const int minConfidence = m_pNavigator ? m_pNavigator->GetMinConfidence() : 0;
  m_items.clear();
  m_selectedRows.clear();
  if (m_pTracks != nullptr) {
    for (DATASET_TRACK& track : *m_pTracks) {
      if (track.conf < minConfidence) continue;
      // A known track is judged by showKnown alone and any other by showUnknown alone.
      if (track.known ? m_settings.showKnown == 0 : m_settings.showUnknown == 0) continue;
      track.row = static_cast<int>(m_items.size());
      m_items.emplace_back(&track, track.row);
    }
  }
  if (m_pView) m_pView->ReloadTable();
}

void CTrackViewerDlg::SortItems(const std::string& column) {
  SortTrackViewerItems(m_items, column);
  // The selection consists of row indices, which would point at other tracks after the sort.
  m_selectedRows.clear();
  if (m_pView) m_pView->ReloadTable();
}

void CTrackViewerDlg::OnSelectionChanged(const std::vector<int>& rows) {
  m_selectedRows.clear();
  for (const int row : rows) {
    // Dropping rows outside the table here is what lets ChosenTrack index m_items without a check
    // of its own.
    if (row >= 0 && row < static_cast<int>(m_items.size())) m_selectedRows.push_back(row);
  }
  ShowSelectedTrack();
}

void CTrackViewerDlg::ShowSelectedTrack() {
  if (DATASET_TRACK* track = ChosenTrack(false)) ShowTrack(*track);
}

DATASET_TRACK* CTrackViewerDlg::ChosenTrack(bool withFallback) const {
  if (!m_selectedRows.empty()) return m_items[static_cast<size_t>(m_selectedRows.front())].getTrack();
  if (withFallback && !m_items.empty()) return m_items.front().getTrack();
  return nullptr;
}

// The slots are filled before a frame is picked, so the picture drawn belongs to this track. The
// timer is started last, which gives the new track a full first interval however long the loading
// took.
void CTrackViewerDlg::ShowTrack(const DATASET_TRACK& track) {
  if (!HasCurrentDataset()) return;
  const std::string folder = DatasetTrackFolder(m_folder, track.trackNo) + "/";
  if (m_pImg) {
    m_pImg->SetFastMode(m_bFast);
    if (m_bFast) {
      LoadStackImagesFast(folder);
    } else {
      LoadStackImagesSynthetic(folder);
    }
  }
  LoadTrackObservations(track);
  if (m_pImg) {
    if (!m_bFast && m_settings.fullStack == 1) {
      m_pImg->ShowFullStack();
    } else {
      m_pImg->SetCurFrame(0);
    }
  }
  RedrawImage();
  if (m_settings.animationMs > 0) {
    StartTimer(m_settings.animationMs);
  } else {
    StopTimer();
  }
}

// Reads five parts at two zooms, "z01_s00.png" to "z02_s04.png". Only a failure on the very first
// file ends the loading, as a sign that the folder has no images; any other failure just moves on
// to the next file, its slot having been cleared beforehand.
void CTrackViewerDlg::LoadStackImagesFast(const std::string& folder) {
  m_pImg->ClearSlots();
  char name[32];
  for (int zoom = 0; zoom < 2; ++zoom) {
    for (int part = 0; part < 5; ++part) {
      std::snprintf(name, sizeof name, "z%02i_s%02i.png", zoom + 1, part);
      if (!m_pImg->LoadImage(zoom, 0, part, folder + name) && zoom == 0 && part == 0) return;
    }
  }
}

// The slot indices map to file names: zoom 0 and 1 become 2 and 4, and mode 1 adds "_mean", so
// zoom 1, mode 1, part 2 reads "z04_s02_mean.png". If the first file fails, the full stack images
// are not tried either.
void CTrackViewerDlg::LoadStackImagesSynthetic(const std::string& folder) {
  m_pImg->ClearSlots();
  char name[48];
  for (int zoom = 0; zoom < 2; ++zoom) {
    for (int mode = 0; mode < 2; ++mode) {
      for (int part = 0; part < 3; ++part) {
        std::snprintf(name, sizeof name, "z%02i_s%02i%s.png", 2 + 2 * zoom, part, mode == 1 ? "_mean" : "");
        if (!m_pImg->LoadImage(zoom, mode, part, folder + name) && zoom == 0 && mode == 0 && part == 0) return;
      }
    }
  }
  for (int zoom = 0; zoom < 2; ++zoom) {
    for (int mode = 0; mode < 2; ++mode) {
      std::snprintf(name, sizeof name, "z%02i_full_stack%s.png", 2 + 2 * zoom, mode == 1 ? "_mean" : "");
      // The result is ignored, so a full stack image that does not load leaves the parts usable.
      m_pImg->LoadImage(zoom, mode, CImgDatasetTrack::kFullStackFrame, folder + name);
    }
  }
}

void CTrackViewerDlg::LoadTrackObservations(const DATASET_TRACK& track) {
  ObservationList entries;
  if (!ReadTrackCObservations(m_folder, track, entries)) {
    ClearOutput();
    AppendOutput(kNoObservationsText);
    return;
  }
  std::string text;
  ReportHost* reports = m_pHost ? m_pHost->GetReportHost() : nullptr;
  // A fast dataset's text takes a detour through the IOD report file, which is written and read
  // back; the other kind is written straight into the string.
  if (m_bFast) {
    const std::string path = GetIODReportFilePath();
    if (!WriteIODReportFile(reports, 0, entries, path, false) || !ReadTextFile(path, text)) return;
  } else if (!WriteSelectedObservations(reports, std::string(), &text, entries, nullptr, kTrackViewerPlainLines)) {
    return;
  }
  // The cut counts bytes, not lines: a text of 20000 bytes keeps 16383 and may end in the middle
  // of a line.
  if (text.size() > kTextBufferSize - 1) text.resize(kTextBufferSize - 1);
  m_text = text;
  ClearOutput();
  AppendOutput(m_text);
}

void CTrackViewerDlg::PerformMenuAction(const std::string& action) {
  for (const int ms : kTrackViewerAnimationChoices) {
    if (action == TrackViewerAnimationAction(ms)) {
      SetAnimation(ms);
      return;
    }
  }
  if (action == "onAnimationNone") ShowFullStack(false, true);
  if (action == "onAnimationFullStack") ShowFullStack(true, true);
  if (action == "onZoom2x") SetZoom(0);
  if (action == "onZoom4x") SetZoom(1);
  if (action == "onCombineMedian") SetCombineMode(0);
  if (action == "onCombineAverage") SetCombineMode(1);
  if (action == "onShowKnown") ToggleShowKnown();
  if (action == "onShowUnknown") ToggleShowUnknown();
}

bool CTrackViewerDlg::IsMenuChecked(const std::string& action) const {
  for (const int ms : kTrackViewerAnimationChoices) {
    if (action == TrackViewerAnimationAction(ms)) return m_settings.animationMs == ms;
  }
  // Both entries stand for an interval of 0, and fullStack decides between them. A pause also sets
  // the interval to 0, so while paused the mark moves from the interval's entry to one of these
  // two.
  if (action == "onAnimationNone") return m_settings.animationMs == 0 && m_settings.fullStack == 0;
  if (action == "onAnimationFullStack") return m_settings.animationMs == 0 && m_settings.fullStack == 1;
  if (action == "onZoom2x") return m_settings.zoom == 0;
  if (action == "onZoom4x") return m_settings.zoom == 1;
  if (action == "onCombineMedian") return m_settings.combineMode == 0;
  if (action == "onCombineAverage") return m_settings.combineMode == 1;
  if (action == "onShowKnown") return m_settings.showKnown != 0;
  if (action == "onShowUnknown") return m_settings.showUnknown != 0;
  return false;
}

void CTrackViewerDlg::UpdateMenuChecks() {
  if (m_pView) m_pView->UpdateMenuChecks();
}

void CTrackViewerDlg::StartTimer(int ms) {
  m_timer.Stop();
  m_iTimerMs = ms;
  // The division by 1000.0 must stay in floating point: 375 ms becomes 0.375 s, where an integer
  // division would give 0.
  m_timer.Start(ms / 1000.0, true, [this] {
    if (m_pImg) m_pImg->Step();
  });
}

void CTrackViewerDlg::StopTimer() {
  m_timer.Stop();
  m_iTimerMs = 0;
}

void CTrackViewerDlg::ShowResume(const std::string& title, bool enabled) {
  if (m_pView) m_pView->SetResumeButton(title, enabled);
}

void CTrackViewerDlg::RedrawImage() {
  if (m_pImg) m_pImg->Redraw();
}

// Stores the interval as a setting and applies it at once. The extra Step shows the change
// immediately instead of after the first interval, which can be 3000 ms. With 0 the timer stays
// stopped and the button is disabled.
void CTrackViewerDlg::SetAnimation(int ms) {
  m_settings.animationMs = ms;
  UpdateMenuChecks();
  SaveSettings();
  StopTimer();
  if (ms > 0) {
    StartTimer(ms);
    if (m_pImg) m_pImg->Step();
  }
  ShowResume("Pause Animation", ms != 0);
  m_iAnimating = 1;
}

void CTrackViewerDlg::PauseOrResume(bool pause) {
  if (!pause) {
    SetAnimation(m_iKeptInterval);
    return;
  }
  // Only a running interval is kept. Pausing at 500 keeps 500 and sets the setting to 0; a second
  // pause, as each frame step makes, finds 0 and leaves the 500 for SetAnimation to restore on
  // resume.
  if (m_settings.animationMs != 0) m_iKeptInterval = m_settings.animationMs;
  m_settings.animationMs = 0;  // in memory only: the file keeps the interval
  UpdateMenuChecks();
  StopTimer();
  ShowResume("Resume Animation", true);
  m_iAnimating = 0;
}

void CTrackViewerDlg::OnPrevFrame() {
  // Pausing comes first, so that the timer cannot move on from the frame the user stepped to.
  PauseOrResume(true);
  if (!m_pImg) return;
  m_pImg->PrevFrame();
  m_pImg->Redraw();
}

void CTrackViewerDlg::OnNextFrame() {
  PauseOrResume(true);
  if (!m_pImg) return;
  m_pImg->NextFrame();
  m_pImg->Redraw();
}

void CTrackViewerDlg::ShowFullStack(bool on, bool stored) {
  // The refusal comes before any setting is touched, so the stored choice and a running animation
  // carry on.
  if (on && m_bFast) {
    MessageBox("Error", "Stacked images are only available from synthetic tracker.", MessageBoxStyle::kInfo);
    return;
  }
  if (stored) {
    // fullStack is set before SetAnimation because that call saves the settings and refreshes the
    // menu marks. Without stored, only the timer stops: animationMs keeps its value and the next
    // ShowTrack starts the animation again.
    m_settings.fullStack = on ? 1 : 0;
    SetAnimation(0);
  } else {
    StopTimer();
  }
  if (m_pImg) {
    if (on) {
      m_pImg->ShowFullStack();
    } else {
      m_pImg->SetCurFrame(0);
    }
  }
  RedrawImage();
}

void CTrackViewerDlg::SetZoom(int zoom) {
  // Any value other than 1 becomes 0, so the setting stays within the two zoom slots that the
  // loaders fill.
  m_settings.zoom = zoom == 1 ? 1 : 0;
  UpdateMenuChecks();
  SaveSettings();
  if (m_pImg) m_pImg->SetZoom(m_settings.zoom);
  RedrawImage();
}

void CTrackViewerDlg::SetCombineMode(int mode) {
  m_settings.combineMode = mode == 1 ? 1 : 0;
  UpdateMenuChecks();
  SaveSettings();
  if (m_pImg) m_pImg->SetCombineMode(m_settings.combineMode);
  RedrawImage();
}

void CTrackViewerDlg::ToggleShowKnown() {
  m_settings.showKnown = m_settings.showKnown ? 0 : 1;
  UpdateMenuChecks();
  SaveSettings();
  // Refilling drops the selection, so the first remaining row's track is shown in place of the one
  // chosen before.
  FillTable();
  if (!m_items.empty()) ShowTrack(*m_items.front().getTrack());
}

void CTrackViewerDlg::ToggleShowUnknown() {
  m_settings.showUnknown = m_settings.showUnknown ? 0 : 1;
  UpdateMenuChecks();
  SaveSettings();
  FillTable();
  if (!m_items.empty()) ShowTrack(*m_items.front().getTrack());
}

void CTrackViewerDlg::SetFrameText(int frame) {
  char text[48];
  // Without an image object the count falls back to 1.
  std::snprintf(text, sizeof text, "Frame %i/%i", frame, m_pImg ? m_pImg->GetPartCount() : 1);
  m_frameText = text;
  if (m_pView) m_pView->SetFrameLabel(m_frameText);
}

void CTrackViewerDlg::ClearOutput() {
  m_output.clear();
  if (m_pView) m_pView->SetOutputText(m_output);
}

void CTrackViewerDlg::AppendOutput(const std::string& text) {
  m_output += text;
  if (m_pView) m_pView->SetOutputText(m_output);
}

void CTrackViewerDlg::AddReadyLine() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are printed as "2024/01".
  std::snprintf(stamp, sizeof stamp, "[%i/%02i/%02i %02i:%02i:%02i]: ", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  AppendOutput(std::string(stamp) + "Ready.\r\n");
}

// ViewDigest2 and ViewOrbit both call this first and then use the file under the same name. It
// takes only a selected row, not the first row as a fallback.
bool CTrackViewerDlg::WriteTrackObsFile() {
  const DATASET_TRACK* track = ChosenTrack(false);
  if (track == nullptr || !HasCurrentDataset()) return false;
  ObservationList entries;
  ReadTrackCObservations(m_folder, *track, entries);  // unreadable: an empty file
  return WriteSelectedObservations(m_pHost ? m_pHost->GetReportHost() : nullptr, TrackViewerAppDataFile(kTrackObsFile), nullptr,
                                   entries, nullptr, kTrackViewerPlainLines);
}

void CTrackViewerDlg::ViewDigest2() {
  if (!WriteTrackObsFile()) return;
  const std::string obsCodes = GetObsCodesReadPath();
  if (!FileExists(obsCodes)) {
    MessageBox("Error", "Observatory codes have not been downloaded.\r\nGo to Settings->ObsCodes",
               MessageBoxStyle::kCritical);
    return;
  }
  // The path of the observatory codes was checked above, so a missing download gets its own
  // message instead of a failed run. Output or problem text is added below what the pane already
  // shows.
  const Digest2Outcome outcome =
      RunDigest2(TrackViewerAppDataFile(kTrackObsFile), TrackViewerAppDataFile(kDigest2OutFile), obsCodes, m_dDigest2Limit);
  if (!outcome.ran) {
    AppendOutput(outcome.problem + "\r\n");
    return;
  }
  std::string result;
  if (ReadTextFile(TrackViewerAppDataFile(kDigest2OutFile), result)) AppendOutput(result);
}

void CTrackViewerDlg::ViewOrbit() {
  if (!WriteTrackObsFile()) return;
  std::string combined;
  std::string part;
  // The dataset's saved observations come first and the track's own after them. A part that cannot
  // be read is left out and the other is still used.
  if (ReadTextFile(m_folder + "/saved-obs-file.txt", part)) combined += part + "\r\n";
  if (ReadTextFile(TrackViewerAppDataFile(kTrackObsFile), part)) combined += part + "\r\n";
  const std::string path = TrackViewerAppDataFile(kCombinedObsFile);
  AtomicFileWriter writer(path);
  // The file must be committed before LoadFile reads it by its path below.
  if (!writer.Write(combined.data(), combined.size()) || !writer.Commit()) {
    MessageBox("Error", ("ViewOrbit: could not write '" + path + "'").c_str(), MessageBoxStyle::kCritical);
    return;
  }
  CExistingObservationsDlg* existing = m_pHost ? m_pHost->ShowExistingObservations() : nullptr;
  if (existing == nullptr) return;
  existing->LoadFile(path);
  existing->UseCommonDesignation(std::string());
}

void CTrackViewerDlg::FastFollow() {
  if (!m_bFast) {
    MessageBox("Error", "This option applies only to tracks generated from Zodo Rudeviz.", MessageBoxStyle::kCritical);
    return;
  }
  // With the fallback, this action works on the first row even when nothing is selected, as right
  // after a dataset is opened.
  const DATASET_TRACK* track = ChosenTrack(true);
  if (track == nullptr || !HasCurrentDataset()) return;
  ObservationList entries;
  if (!ReadTrackCObservations(m_folder, *track, entries)) {
    ClearOutput();
    AppendOutput(kNoObservationsText);
    return;
  }
  if (m_pHost != nullptr) ReportFirstAndLast(*m_pHost, entries);
}

void CTrackViewerDlg::AddObservations() {
  const DATASET_TRACK* track = ChosenTrack(false);
  if (track == nullptr || !HasCurrentDataset() || m_pHost == nullptr) return;
  CObsListADESDlg* list = m_pHost->GetObsListADES();
  if (list == nullptr) {
    m_pHost->ShowObsListADES();
    // The list is asked for again because showing the window may have created it; if there is
    // still none, nothing is added.
    list = m_pHost->GetObsListADES();
  }
  if (list == nullptr) return;
  char number[kObsTextSize] = {};
  char name[kObsTextSize] = {};
  char trkSub[kObsTextSize] = {};
  // "---" marks a missing value in the table. Skipping it leaves the zeroed buffer empty, so it
  // does not count as an identification further down.
  if (track->objNumber != "---") CopyTextBounded(number, track->objNumber.c_str(), kObsTextSize);
  if (track->objName != "---") CopyTextBounded(name, track->objName.c_str(), kObsTextSize);
  bool targetNameFlag = false;
  if (m_pNavigator->UseTargetName() && !m_targetName.empty()) {
    // A target name starting with K is treated as a packed designation and replaces the name taken
    // from the table, but not the number. Any other target name goes into trkSub and sets the flag
    // for the dialog.
    if (m_targetName[0] == 'K') {
      char unpacked[kTrackViewerUnpackedSize];
      UnpackDesignation(m_targetName.c_str(), unpacked, sizeof unpacked);
      CopyTextBounded(name, unpacked, kObsTextSize);
    } else {
      CopyTextBounded(trkSub, m_targetName.c_str(), kObsTextSize);
      targetNameFlag = true;
    }
  }
  // Settled before the dialog opens and constant from here on. A trkSub alone leaves it false, and
  // the normalisation is then skipped.
  const bool identified = number[0] != '\0' || name[0] != '\0';
  if (identified) {
    char numberOut[kObsTextSize];
    char nameOut[kObsTextSize];
    NormalizeObjectIdent(number, name, numberOut, nameOut, kObsTextSize);
    std::memcpy(number, numberOut, sizeof number);
    std::memcpy(name, nameOut, sizeof name);
  }
  // If the dialog returns false, the list stays as it was. Otherwise the observations are added
  // from the track folder's snapshot, with the buffers as they stand after the dialog.
  if (!m_pHost->RunLabelADESDialog(number, name, trkSub, targetNameFlag)) return;
  AddObsFromSnapshot(*list, DatasetTrackFolder(m_folder, track->trackNo) + "/observations.obs", kTrackViewerSelectionC,
                     number, name, trkSub, identified);
}
