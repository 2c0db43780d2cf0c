// CBlinkStacksDlg, the logic of the blink-stacks window: a short list of stacks (the parts of the
// image set stacked along a track's motion) that the image viewer shows one after the other, the
// follow flag that centres the viewer on each stack's target, the blink rate, and SaveStack, which
// writes the shown stack of a track into the track's snapshot folder. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "review/blink_stacks_host.h"
#include "review/blink_stacks_view.h"
#include "viewer/img_viewer_dlg.h"

struct BLINK_STACK {
  std::vector<uint16_t> pixels;  // width x height of image 0
  VIEWER_EXTERNAL_IMAGE image{};  // hands the pixels to the viewer
  int firstImage = 0;
  int imageCount = 0;
  int targetX = 0;
  int targetY = 0;
};

// Milliseconds of blink rate index 1 .. 14 (50 .. 3000 ms); -1 for "None" and any other index.
int BlinkRateToMs(int index);

class CBlinkStacksDlg : public CWnd {
 public:
  static constexpr int kDefaultRateIndex = 5;  // "250 ms"

  // Reads the rate and the follow flag from the settings file. The host (not owned; it outlives the
  // list) answers for the viewer, image 0 and the output folder; null: a host without them.
  explicit CBlinkStacksDlg(BlinkStacksHost* host);
  ~CBlinkStacksDlg() override;
  // Takes no messages.
  void HandleMessage(int, int64_t, int64_t) override {}

  // Copies the pixels (the size of image 0) into a new stack at the end of the list; nothing
  // without image 0.
  void AddStack(const uint16_t* pixels, int firstImage, int imageCount, int targetX, int targetY);
  // Frees every stack and gives the viewer back its own picture; nothing without the viewer.
  void Reset();
  // Shows the stack at the current index in the viewer, centred on its target with follow on;
  // nothing without the viewer or past the end of the list.
  void ShowCurrent();
  // A timer step: the next stack, wrapping to the first.
  void OnTimer();

  int GetStackCount() const { return static_cast<int>(m_stacks.size()); }
  const BLINK_STACK* GetStack(int index) const;
  int GetCurrentIndex() const { return m_iCurrent; }
  void SetCurrentIndex(int index) { m_iCurrent = index; }
  bool IsFollow() const { return m_bFollow; }
  void SetFollow(bool follow) { m_bFollow = follow; }
  int GetRateIndex() const { return m_iRateIndex; }
  // Stores the rate; with the viewer, saves the settings, shows the stacks in the viewer and
  // restarts the timer at the new rate.
  void SetRateIndex(int index);
  // "Pause" while blinking, "Resume" while paused.
  void SetPauseButton(bool paused);
  const std::string& GetPauseTitle() const { return m_szPause; }
  // The timer: stopped, or started again at the rate (not for "None", and not in unattended runs,
  // where nobody watches and the stacks are shown one by one by whoever saves them).
  void StopBlink();
  void RestartBlink();
  // The pause button: pauses while it reads "Pause", else resumes.
  void OnPauseButton();
  void Pause();
  // Restarts the timer; with stacks, the viewer shows them again.
  void Resume();
  // The follow box: flips and saves the flag.
  void ToggleFollow();

  void SetView(BlinkStacksView* view) { m_pView = view; }
  BlinkStacksHost& GetHost() const { return *m_pHost; }

 private:
  void SaveSettings() const;

  BlinkStacksHost* m_pHost;  // not owned
  bool m_bFollow = false;
  int m_iCurrent = 0;
  std::vector<std::unique_ptr<BLINK_STACK>> m_stacks;
  int m_iRateIndex = kDefaultRateIndex;
  std::string m_szPause = "Pause";
  BlinkStacksView* m_pView = nullptr;  // not owned: the window owns this object
};

// The folder of a track's snapshots below the run's output folder: "tracks-cm/t%05i" in
// command-line review, else "tracks/t%05i".
std::string SnapshotTrackDir(const std::string& outputDir, int trackNumber, bool cmdLineReview);
// The file of one snapshot: "z%02i_full_stack" or "z%02i_s%02i" (zoom label, part), then "_mean"
// unless the picture is the median stack along the motion, then ".png".
std::string SnapshotFileName(int zoomLabel, int part, bool fullStack, bool median);

// Shows stack `part` of the blink list and writes the viewer's picture into the track's snapshot
// folder below the auto-run's output folder (created when missing; its parent must exist). A
// missing viewer is told through ShowInfoMessage. False when nothing was written. With a batch the
// picture is written by the batch, whose caller tells the files it could not write.
bool SaveStack(CBlinkStacksDlg* dialog, int trackNumber, int zoomLabel, int part, bool fullStack,
               PngWriteBatch* later = nullptr);
