// CVerifyTrackDlg, the logic of the verify-track window: the current track and its texts, the
// lists of stack and observation counts, the part stacks handed to the blink window, the cancel
// and busy state shared with a running observation job, and the job's completion, which hands the
// observations to the ADES observation list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "review/observation_job.h"
#include "review/settings_verify_track_obs.h"
#include "review/verify_track_host.h"
#include "review/verify_track_stack.h"
#include "review/verify_track_view.h"
#include "tracking/img_track.h"

class CBlinkStacksDlg;
class CObsListADESDlg;

class CVerifyTrackDlg : public CWnd {
 public:
  // Reads the settings file over the defaults. The host (not owned; it outlives the window) answers
  // for the images and the other windows; null: a host without them. Main thread.
  explicit CVerifyTrackDlg(VerifyTrackHost* host);
  // Asks a running job to stop; the job finishes its current observation and its completion
  // message is dropped with it.
  ~CVerifyTrackDlg() override;

  // MSG_TRACK_OBSERVATIONS (wParam: the job, which this window takes over); MSG_VERIFY_TRACK from
  // an unattended run renders the snapshots of a track (lParam its number and wParam an IMG_TRACK,
  // or lParam 70000000 plus its number and wParam a FAST_TRACK); others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Fills the photometry, observation-count and stack-count lists from the settings and the
  // loaded images. Main thread.
  void InitControls();

  // The track lives in the run's track list; not owned. A track that is not null has
  // its texts shown. Any thread.
  void SetCurrentTrack(IMG_TRACK* track);
  IMG_TRACK* GetCurrentTrack() const { return m_pCurTrack; }
  // Texts of the track fields: number, label, speed and position angle.
  const std::string& GetTrackText() const { return m_szTrack; }
  const std::string& GetLabelText() const { return m_szLabel; }
  const std::string& GetSpeedText() const { return m_szSpeed; }
  const std::string& GetPAText() const { return m_szPA; }

  // The count lists: items "1 observation", "2 observations", ... and the selected index.
  const std::vector<std::string>& GetObservationItems() const { return m_observationItems; }
  const std::vector<std::string>& GetStackItems() const { return m_stackItems; }
  int GetSelectedObservationItem() const { return m_settings.numObservations - 1; }
  int GetSelectedStackItem() const { return m_settings.numStacks - 1; }
  int GetMaxObservationCount() const { return m_iMaxObs; }
  int GetMaxStackCount() const { return m_iMaxStacks; }
  static const std::vector<std::string>& PhotometryItems();
  // Choices of the lists and the photometry-mode box; each saves the settings, a new number of
  // stacks shows the stacks again. Ignored while no current track is set.
  void OnComboNumStacks(int index);
  void OnComboNumObs(int index);
  void OnComboPhotometry(int index);
  void OnChkPhotometryMode();

  // Stacks the current track's parts along its motion, hands them to the blink list and centres
  // the viewer on the first target. Nothing without the image viewer or image 0. Any thread.
  void ShowTrackStacks();
  // A track file opened without its images: the snapshot viewer (opened when missing) shows the
  // current track's stored snapshots, blinking at this window's rate. Nothing without a current
  // track or the viewer.
  void ShowCurTrack_Snapshot();
  // Builds the stack of one part and appends it to the blink list; false when it cannot be made.
  bool AddPartStack(int part, int nParts);
  // The stacks handed over for blinking, in part order.
  const std::vector<VERIFY_TRACK_STACK>& GetBlinkStacks() const { return m_blinkStacks; }
  // The blink rate list ("None", "50 ms", ... "3000 ms"; "400 ms" selected at opening) and the
  // follow flag; both set the blink window's own when it is open, and the stacks take them from it.
  static const std::vector<std::string>& RateItems();
  int GetRateIndex() const { return m_iRateIndex; }
  void OnComboRate(int index);
  bool IsFollow() const { return m_bFollow; }
  void OnChkFollow();
  // "Pause" / "Resume", pausing and resuming the blink window when it is open, and the snapshot
  // viewer's blinking when that is open.
  void OnPause();
  const std::string& GetPauseTitle() const { return m_szPause; }
  int GetNumObservations() const { return m_settings.numObservations; }
  SETTINGS_VERIFY_TRACK_OBS& GetSettings() { return m_settings; }
  // Stores and saves a changed record.
  void SaveSettings();

  const std::shared_ptr<ObservationJobControl>& GetJobControl() const { return m_control; }
  bool IsBusy() const { return m_control->busy.load(); }
  // "Cancel" while a job runs: the job stops after its current observation.
  void RequestCancel() { m_control->cancel = true; }
  // The controls' busy state; clears the cancel request.
  void SetBusy(bool busy);
  bool IsBusyShown() const { return m_bBusyShown; }
  // "Cancel" while busy, else "Add Observations".
  const char* GetAddObservationsTitle() const { return m_bBusyShown ? "Cancel" : "Add Observations"; }
  // The add button: a cancel request while busy, else the interactive adding; nothing without a
  // current track.
  void OnAddObservations();

  // The observation list the snapshots read while the ADES list window is not open (an unattended
  // run without that window keeps its own list); not owned, null for none.
  void SetObservationList(CObsListADESDlg* list) { m_pObsList = list; }
  CObsListADESDlg* GetObservationList() const { return m_pObsList; }

  // Adds the completed job's observations to the ADES list and frees the job.
  void OnObservationsDone(std::unique_ptr<OBSERVATION_JOB> job);

  VerifyTrackHost& GetHost() const { return *m_pHost; }

  // The window's controls (not owned; null while there is none).
  void SetView(VerifyTrackView* view) { m_pView = view; }
  // Previous and next move the navigator's selection (clearing the viewer's observation overlay
  // first); all three make the navigator's current track this window's and show its stacks.
  // Nothing without a current track, image 0 or the navigator.
  void OnPrev() { MoveWithNavigator(-1); }
  void OnNext() { MoveWithNavigator(1); }
  void OnRefresh() { MoveWithNavigator(0); }

 private:
  // The blink window's logic, or null while it is not open.
  CBlinkStacksDlg* BlinkList() const;
  void FillObservationItems();
  void FillStackItems();
  void MoveWithNavigator(int step);
  void NotifyView() {
    if (m_pView != nullptr) m_pView->UpdateControls();
  }

  VerifyTrackHost* m_pHost;  // not owned
  VerifyTrackView* m_pView = nullptr;
  SETTINGS_VERIFY_TRACK_OBS m_settings{};
  int m_iMinObs = 1;
  int m_iMaxObs = 0;
  int m_iMinStacks = 1;
  int m_iMaxStacks = 0;
  std::vector<std::string> m_observationItems;
  std::vector<std::string> m_stackItems;
  std::vector<VERIFY_TRACK_STACK> m_blinkStacks;
  std::string m_szTrack, m_szLabel, m_szSpeed, m_szPA;
  std::string m_szPause = "Pause";
  int m_iRateIndex = kInitialRateIndex;
  bool m_bFollow = false;
  static constexpr int kInitialRateIndex = 7;
  std::shared_ptr<ObservationJobControl> m_control;
  bool m_bBusyShown = false;
  IMG_TRACK* m_pCurTrack = nullptr;  // not owned
  CObsListADESDlg* m_pObsList = nullptr;  // not owned
};

namespace VerifyTrack {

// "%i %s" of count and the singular or plural noun.
std::string CountItemText(int count, const char* singular, const char* plural);

// Starts the observation job of the dialog's current track for the ADES list: the names of its
// known object, and with `automatic` a provisional designation only when it is one and the next
// tracklet name. Errors go to an alert. False when nothing was started.
bool AddToADESReport(CVerifyTrackDlg* dialog, bool automatic);
// Number and name texts of the track's known object (both empty and false without one).
bool TrackObjectIdent(const IMG_TRACK& track, char* number, char* name, size_t size);

}  // namespace VerifyTrack
