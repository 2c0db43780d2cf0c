// The light-curve window's stand-ins for its logic's tests: a host that hands out the photometry
// logic and a period search the test gives it, and a window that records checks and ranges.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_host.h"

namespace lctest {

// The two pointers are raw and start as null, and nothing here deletes them, so a test that sets
// one must keep the object alive for as long as the code under test may ask for it.
class FakeLightcurveHost : public LightcurveHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override { return photometry; }
  LightcurvePeriodSearch* GetPeriodSearch() override { return search; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return nullptr; }
  CPeriodogramDlg* GetDlgPeriodogram() override { return nullptr; }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return nullptr; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return nullptr; }
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  // Names are kept in call order with repeats. A null name is not allowed, since a std::string is
  // built from it.
  void ShowWindowByName(const char* name) override { shown.emplace_back(name); }
  void CloseLightcurve() override { ++closes; }

  CPhotometryDlg* photometry = nullptr;
  LightcurvePeriodSearch* search = nullptr;
  std::vector<std::string> shown;
  int closes = 0;
};

class FakeLightcurveView : public LightcurveWindowView {
 public:
  CLightcurveCtrl* GetLightcurveCtrl() override { return &ctrl; }
  // Holds the last state per action; an action missing from the map was never set.
  void SetMenuChecked(const char* action, bool checked) override { checks[action] = checked; }
  // Overwrites the previous range of that axis, so a test sees the last one set.
  void SetAxisRangeSpan(bool horizontal, double low, double high) override {
    (horizontal ? horz : vert) = {low, high};
  }
  void SetVertRangeInverted(bool inverted) override { vertInverted = inverted; }
  // An empty optional stands for a save dialog closed without a choice.
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override { return std::nullopt; }
  void OpenInTextEditor(const std::string&) override {}

  CLightcurveCtrl ctrl;
  std::map<std::string, bool> checks;
  // Both pairs start as {0, 0}, which is also what an axis without a range reads.
  std::pair<double, double> horz, vert;
  bool vertInverted = false;
};

}  // namespace lctest
