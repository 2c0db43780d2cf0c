// The blink list: stacks, the shown stack, follow and rate, and the snapshot of one stack.
#include "review/blink_stacks_dlg.h"

#include <array>
#include <cstdio>

#include "core/file_utils.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "review/settings_blink.h"

namespace {

// Keeps a list of pre-stacked pictures and lends them one at a time to the image viewer, driven by
// the window's timer or by SaveStack. The current index is shared: OnTimer advances it and
// SaveStack sets it, and ShowCurrent turns it into a picture, a frame range and an optional
// centring. The viewer is handed pointers into the list, so the destructor and Reset take the
// external image away from it. Rate and follow flag are read from the settings on construction and
// written back when the user changes them.
constexpr int kMedianMethod = 3;
// Indexed by the rate index; entry 0 means no blinking, and entry 5 is 250 ms.
constexpr std::array<int, 15> kRateMs = {-1, 50, 100, 150, 200, 250, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 3000};

// The host of a list made without one: no viewer, no images, no output folder.
BlinkStacksHost& NoHost() {
  static BlinkStacksHost host;
  return host;
}

}  // namespace

int BlinkRateToMs(int index) {
  if (index < 1 || index >= static_cast<int>(kRateMs.size())) return -1;
  return kRateMs[static_cast<size_t>(index)];
}

CBlinkStacksDlg::CBlinkStacksDlg(BlinkStacksHost* host) : m_pHost(host ? host : &NoHost()) {
  SETTINGS_BLINK settings{};
  LoadSettingsBlink(settings);
  // The stored index is taken as it is; one outside the table makes BlinkRateToMs return -1, so no
  // timer starts.
  m_iRateIndex = settings.rateIndex;
  m_bFollow = settings.follow != 0;
}

void CBlinkStacksDlg::SaveSettings() const {
  SETTINGS_BLINK settings{};
  settings.rateIndex = m_iRateIndex;
  settings.follow = m_bFollow ? 1 : 0;
  SaveSettingsBlink(settings);
}

CBlinkStacksDlg::~CBlinkStacksDlg() {
  // The viewer must not keep showing pixels that go with this list.
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  if (viewer == nullptr) return;
  for (const auto& stack : m_stacks) {
    // Only a picture owned by this list is withdrawn; an external image set from elsewhere stays
    // in place.
    if (viewer->GetExternalImage() == &stack->image) {
      viewer->SetExternalImage(nullptr);
      viewer->SetUseExternalImage(false);
    }
  }
}

void CBlinkStacksDlg::AddStack(const uint16_t* pixels, int firstImage, int imageCount, int targetX, int targetY) {
  CImgData* reference = m_pHost->GetReferenceImage();
  if (reference == nullptr || pixels == nullptr) return;
  int width = 0, height = 0;
  reference->GetSize(&width, &height);
  // Each stack has its own heap allocation, so the address of its image, which the viewer may
  // hold, stays the same when the vector grows.
  auto stack = std::make_unique<BLINK_STACK>();
  // The caller must supply at least width x height values, as no length is passed to check
  // against.
  stack->pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  stack->image.pixels = stack->pixels.data();
  stack->firstImage = firstImage;
  stack->imageCount = imageCount;
  stack->targetX = targetX;
  stack->targetY = targetY;
  m_stacks.push_back(std::move(stack));
  if (m_pView) m_pView->ReloadTable();
}

void CBlinkStacksDlg::Reset() {
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  if (viewer == nullptr) return;
  m_stacks.clear();
  if (m_pView) m_pView->ReloadTable();
  viewer->SetExternalImage(nullptr);
  viewer->SetUseExternalImage(false);
}

const BLINK_STACK* CBlinkStacksDlg::GetStack(int index) const {
  if (index < 0 || index >= GetStackCount()) return nullptr;
  return m_stacks[static_cast<size_t>(index)].get();
}

void CBlinkStacksDlg::ShowCurrent() {
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  const BLINK_STACK* stack = GetStack(m_iCurrent);
  if (viewer == nullptr || stack == nullptr) return;
  viewer->SetExternalImage(const_cast<VIEWER_EXTERNAL_IMAGE*>(&stack->image));
  // The last frame is inclusive: firstImage 4 with imageCount 3 gives frames 4 to 6.
  viewer->SetFrameIndexes(stack->firstImage, stack->firstImage + stack->imageCount - 1);
  if (m_bFollow) {
    viewer->CenterOn(false, nullptr, nullptr, stack->targetX, stack->targetY);
  } else {
    viewer->Refresh();
  }
}

void CBlinkStacksDlg::OnTimer() {
  ++m_iCurrent;
  // With three stacks the index runs 0, 1, 2, 0. With an empty list it stays at 0 and ShowCurrent
  // finds no stack to show.
  if (m_iCurrent >= GetStackCount()) m_iCurrent = 0;
  ShowCurrent();
}

void CBlinkStacksDlg::SetRateIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kRateMs.size())) return;
  m_iRateIndex = index;
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  // Without a viewer the new rate is held in memory only: it is not saved and the timer is left
  // alone.
  if (viewer == nullptr) return;
  SaveSettings();
  viewer->SetUseExternalImage(true);
  RestartBlink();
}

void CBlinkStacksDlg::SetPauseButton(bool paused) {
  m_szPause = paused ? "Resume" : "Pause";
  if (m_pView) m_pView->SetPauseTitle(m_szPause);
}

void CBlinkStacksDlg::StopBlink() {
  if (m_pView) m_pView->StopTimer();
}

void CBlinkStacksDlg::RestartBlink() {
  // Stopping first matters when no new timer follows, as with rate "None" or in an unattended run;
  // otherwise the old one would keep ticking.
  StopBlink();
  const int ms = BlinkRateToMs(m_iRateIndex);
  if (ms > 0 && m_pView && !IsUnattended()) m_pView->StartTimer(ms);
}

void CBlinkStacksDlg::OnPauseButton() {
  // The button title doubles as the paused state, so the strings here and in SetPauseButton must
  // stay the same.
  if (m_szPause == "Pause") {
    Pause();
  } else {
    Resume();
  }
}

void CBlinkStacksDlg::Pause() {
  StopBlink();
  SetPauseButton(true);
}

void CBlinkStacksDlg::Resume() {
  RestartBlink();
  CImgViewerDlg* viewer = m_pHost->GetViewer();
  if (viewer == nullptr || m_stacks.empty()) return;
  viewer->SetUseExternalImage(true);
  SetPauseButton(false);
}

void CBlinkStacksDlg::ToggleFollow() {
  m_bFollow = !m_bFollow;
  if (m_pView) m_pView->SetFollowCheck(m_bFollow);
  SaveSettings();
}

std::string SnapshotTrackDir(const std::string& outputDir, int trackNumber, bool cmdLineReview) {
  char name[32];
  // Track 7 gives "tracks/t00007", or "tracks-cm/t00007" in command-line review.
  std::snprintf(name, sizeof name, "%s/t%05i", cmdLineReview ? "tracks-cm" : "tracks", trackNumber);
  return outputDir + "/" + name;
}

std::string SnapshotFileName(int zoomLabel, int part, bool fullStack, bool median) {
  char name[64];
  if (fullStack) {
    std::snprintf(name, sizeof name, "z%02i_full_stack%s.png", zoomLabel, median ? "" : "_mean");
  } else {
    // Zoom label 2, part 3 and no median give "z02_s03_mean.png".
    std::snprintf(name, sizeof name, "z%02i_s%02i%s.png", zoomLabel, part, median ? "" : "_mean");
  }
  return name;
}

bool SaveStack(CBlinkStacksDlg* dialog, int trackNumber, int zoomLabel, int part, bool fullStack,
               PngWriteBatch* later) {
  CImgViewerDlg* viewer = dialog != nullptr ? dialog->GetHost().GetViewer() : nullptr;
  if (viewer == nullptr) {
    ShowInfoMessage("SaveStack: GetDlgImgViewer() returned NULL");
    return false;
  }
  if (dialog == nullptr) return false;
  // The stack must be on show before saving, because SaveViewToPng writes what the viewer
  // displays. The index stays at this part afterwards, so a later timer tick goes on from here.
  dialog->SetCurrentIndex(part);
  dialog->ShowCurrent();
  const std::string outputDir = dialog->GetHost().GetRunOutputDir();
  // Without a run's output folder the path would start at the file system's root.
  if (outputDir.empty()) {
    ShowInfoMessage("SaveStack: No output folder");
    return false;
  }
  const std::string folder = SnapshotTrackDir(outputDir, trackNumber, dialog->GetHost().IsCmdLineReviewActive());
  if (!CreateDir(folder)) {
    ShowInfoMessage("SaveStack: Unable to create folder '" + folder + "'");
    return false;
  }
  // Both conditions are needed: the median method on another layer still gets the "_mean" suffix.
  const bool median = viewer->GetStackLayer() == kStackTracked && viewer->GetStackMethod() == kMedianMethod;
  const std::string path = folder + "/" + SnapshotFileName(zoomLabel, part, fullStack, median);
  if (viewer->SaveViewToPng(path, later)) return true;
  ShowInfoMessage("SaveStack: Unable to write '" + path + "'");
  return false;
}
