// A session-planner view for logic tests: fields the test sets (empty when not set), every other
// call ignored.
#pragma once

#include <map>
#include <string>

#include "orbits/session_planner_dlg.h"

namespace orbittest {

class PlannerFieldsView : public SessionPlannerView {
 public:
  std::string GetFieldText(PlannerField f) const override {
    const auto it = fields.find(f);
    return it == fields.end() ? std::string() : it->second;
  }
  void SetFieldText(PlannerField, const std::string&) override {}
  void ShowSettingsState(const SETTINGS_SESSION_PLANNER&) override {}
  void ReloadTable() override {}
  void SetCoordinateText(const std::string&) override {}
  std::string GetCoordinateText() const override { return ""; }
  void PutOnPasteboard(const std::string&) override {}
  void BringToFront() override {}

  std::map<PlannerField, std::string> fields;
};

}  // namespace orbittest
