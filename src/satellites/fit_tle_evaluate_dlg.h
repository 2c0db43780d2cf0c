// CFitTLEEvaluateDlg, the logic of the TLE fit evaluation window: the residuals of a pasted TLE
// against the IOD report window's observations in the order of the report's text, and on request
// the time offset that fits best. Neither the TLE nor the observations are changed. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "satellites/fit_tle_host.h"
#include "satellites/fit_tle_refine_dlg.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"

// The offset (days) that, added to the set's times, gives the lowest RMSE of the damped Newton
// iteration; one line per iteration to sink (flag 1). The set's times are as before afterwards.
double FindTimeOffset(const TLE_RECORD& tle, TLE_FIT_OBS_SET& set, const TLEFitLineSink& sink);

class CFitTLEEvaluateDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CFitTLEEvaluateDlg(FitTLETextView* view, FitTLEHost* host);

  // MSG_LOG_TEXT: lParam as a new line, time-stamped when wParam is 0. Others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void OnWindowLoaded();
  void Evaluate(bool findOffset);
  // A TLE just generated from the report: put into the input, evaluated, and pointed on to the
  // refinement, which starts from it.
  void ShowGeneratedTLE(const std::string& tleText);
  void OnReset();

 private:
  void ShowResiduals(const TLE_RECORD& tle, TLE_FIT_OBS_SET& set, bool findOffset);
  void ShowTable(const TLE_RECORD& tle, const TLE_FIT_OBS_SET& set);

  FitTLETextView* m_pView;
  FitTLEHost* m_pHost;
};
