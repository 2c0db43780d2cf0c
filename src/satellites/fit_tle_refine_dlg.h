// CFitTLERefineDlg, the logic of the automatic TLE refinement window: a pasted TLE fitted by least
// squares to the IOD report window's observations, the refined TLE shown and copied into the TLE
// store. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "satellites/fit_tle_host.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_record.h"

// The name line of a refined TLE in the store.
constexpr const char* kRefinedTLEName = "0 REFINED_TLE";

// The window's controls as the logic sees them.
class FitTLETextView {
 public:
  virtual ~FitTLETextView() = default;
  virtual std::string GetInputTLE() const = 0;
  virtual void SetInputTLE(const std::string& text) = 0;
  virtual void AddLogLine(const std::string& text, bool stamp) = 0;
  virtual void ClearLog() = 0;
  // Only the refinement window has a Copy button.
  virtual void EnableCopy(bool) {}
};

// Reads the TLE of a pasted text (two or three lines; a checksum mismatch is accepted): false
// after the line naming why.
bool ReadFitInputTLE(const std::string& text, std::string* line1, std::string* line2, TLE_RECORD* tle,
                     const FitLogSink& sink);

class CFitTLERefineDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CFitTLERefineDlg(FitTLETextView* view, FitTLEHost* host);

  // MSG_LOG_TEXT: lParam as a new time-stamped line. Others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void OnWindowLoaded();
  void OnStart();
  void OnCopy();
  void OnReset();

  const std::string& RefinedLine1() const { return m_refinedLine1; }
  const std::string& RefinedLine2() const { return m_refinedLine2; }

 private:
  void ShowRefinedTLE(const std::string& line1, const std::string& line2);

  std::string m_refinedLine1, m_refinedLine2;
  FitTLETextView* m_pView;
  FitTLEHost* m_pHost;
};
