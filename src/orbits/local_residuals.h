// The residuals of a local orbit fit for the quality analysis: the observations saved for the fit
// go to the local program's folder as "zobs.txt", the program computes the residual of every
// observation (kind 600) in the background, and its "000_resids.txt" is read into residual records.
// The receiver is told with MSG_QUALITY_NEXT when a run has ended.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "orbits/residual_line.h"
#include "platform/dispatch.h"

class CLocalResiduals {
 public:
  CLocalResiduals() = default;
  // Waits for a run still going.
  ~CLocalResiduals();
  CLocalResiduals(const CLocalResiduals&) = delete;
  CLocalResiduals& operator=(const CLocalResiduals&) = delete;

  // The window told when a run has ended; may be null.
  void SetReceiver(CWnd* receiver) { m_receiver = receiver; }

  // Copies "submit_findorb.txt" of the application-data folder to "zobs.txt" in the program's
  // folder; when that fails an error alert says so, nothing runs and false comes back. Otherwise
  // stores the run's facts and runs LoadLocalResiduals on the pool, then posts MSG_QUALITY_NEXT to
  // the receiver. Called on the main thread; false while the last run is still going.
  bool StartLocalResiduals(const std::string& programPath, const std::string& trackId, int32_t mode,
                           CWnd* listWindow);
  // The run itself: empties the list, runs the program with kind 600 in its own folder and reads
  // "000_resids.txt" there; a program that fails or leaves no file leaves the list empty.
  void LoadLocalResiduals();

  // The residuals of the last run; read on the main thread after MSG_QUALITY_NEXT.
  const ResidualLines& GetResidualList() const { return m_residuals; }
  CWnd* GetListWindow() const { return m_listWindow; }
  const std::string& GetTrackId() const { return m_trackId; }
  int32_t GetMode() const { return m_mode; }

 private:
  CWnd* m_receiver = nullptr;
  std::string m_trackId;
  std::string m_programPath;
  int32_t m_mode = 0;
  CWnd* m_listWindow = nullptr;
  ResidualLines m_residuals;
  platform::DispatchGroup m_run;
};
