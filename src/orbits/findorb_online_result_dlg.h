// The logic of the orbit-fit result window: the fitted orbit as summary text, the residual rows
// with their use flags, the details of selected rows, recomputing with the flags, and handing the
// orbit on (ephemeris attach actions, the orbital-elements view, the element text).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/findorb_attach.h"
#include "orbits/findorb_client.h"
#include "orbits/obs_codes.h"
#include "orbits/orbit_fit_result.h"

// A residual as the table shows it: the magnitude rounded, its sign after it ("0.13+", "1.3-").
std::string FormatResidualColumn(double value);
// "%.2f minutes", "%.2f hours" or "%.2f days" by the span's length.
std::string FormatTimespan(double days);
// The summary lines of a fit.
std::vector<std::string> OrbitSummaryLines(const FINDORB_ORBIT& orbit, const FINDORB_ORBIT_STATS& stats,
                                           const std::string& programAddress);
// The details of the selected rows (indices in table order).
std::vector<std::string> SelectionDetailLines(const OrbitResiduals& rows, const std::vector<int>& selected,
                                              const ObsCodeList& codes);

// The orbit program's web page shown under the summary.
constexpr const char* kFindOrbProgramAddress = "https://www.norvex.example/find_orb";

class CFindOrbOnlineResultDlg : public CWnd {
 public:
  enum class UseChange { kEnable, kDisable, kToggle };

  CFindOrbOnlineResultDlg(FindOrbAttachHost& host, std::unique_ptr<ORBIT_FIT_JOB> job);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the code list and the result file; false leaves "Failed to load orbit file." as the text.
  bool Load(const std::string& resultPath, const std::string& codesPath);
  const std::vector<std::string>& OrbitText() const { return orbitText_; }
  // "Orbit: <name>" once loaded.
  std::string Title() const;
  const OrbitResiduals& Rows() const { return rows_; }
  const FINDORB_ORBIT& Orbit() const { return orbit_; }
  // The station column: the code, "X <code>" when the row is left out.
  std::string StationText(int row) const;
  std::vector<std::string> SelectionText(const std::vector<int>& selected) const;

  void ChangeUse(const std::vector<int>& selected, UseChange change);
  // Queues a new fit of the same numbered copy with the rows' use flags.
  bool Recompute();
  bool Attach(EphemerisTarget target);
  void ViewElements();
  // Copies the received element text to `path`; the error box and false when that fails.
  bool SaveElements(const std::string& path);
  const ORBIT_FIT_JOB* Job() const { return job_.get(); }

 private:
  FindOrbAttachHost& host_;
  std::unique_ptr<ORBIT_FIT_JOB> job_;
  FINDORB_ORBIT orbit_{};
  FINDORB_ORBIT_STATS stats_{};
  OrbitResiduals rows_;
  ObsCodeList codes_;
  std::vector<std::string> orbitText_{"Ready."};
};
