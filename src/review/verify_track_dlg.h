// CVerifyTrackDlg, the logic of the verify-track window as far as observations go: the current
// track, the observation settings, the cancel and busy state shared with a running observation
// job, and the job's completion, which hands the observations to the ADES observation list.
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "review/observation_job.h"
#include "review/settings_verify_track_obs.h"
#include "tracking/img_track.h"

class CVerifyTrackDlg : public CWnd {
 public:
  // Reads the settings file over the defaults. Main thread.
  CVerifyTrackDlg();
  // Asks a running job to stop; the job finishes its current observation and its completion
  // message is dropped with it.
  ~CVerifyTrackDlg() override;

  // MSG_TRACK_OBSERVATIONS (wParam: the job, which this window takes over); others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The track lives in the reference image's track list; not owned.
  void SetCurrentTrack(IMG_TRACK* track) { m_pCurTrack = track; }
  IMG_TRACK* GetCurrentTrack() const { return m_pCurTrack; }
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

  // Adds the completed job's observations to the ADES list and frees the job.
  void OnObservationsDone(std::unique_ptr<OBSERVATION_JOB> job);

 private:
  SETTINGS_VERIFY_TRACK_OBS m_settings{};
  std::shared_ptr<ObservationJobControl> m_control;
  bool m_bBusyShown = false;
  IMG_TRACK* m_pCurTrack = nullptr;  // not owned
};

namespace VerifyTrack {

// Starts the observation job of the dialog's current track for the ADES list: the names of its
// known object, and with `automatic` a provisional designation only when it is one and the next
// tracklet name. Errors go to an alert. False when nothing was started.
bool AddToADESReport(CVerifyTrackDlg* dialog, bool automatic);
// Number and name texts of the track's known object (both empty and false without one).
bool TrackObjectIdent(const IMG_TRACK& track, char* number, char* name, size_t size);
// A provisional designation: at least six characters beginning with four digits and a blank,
// or at least eight with '/' second, then four digits and a blank.
bool IsProvisionalDesignationText(const char* text);

}  // namespace VerifyTrack
