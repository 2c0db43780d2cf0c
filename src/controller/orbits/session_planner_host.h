// AppCoreSessionPlannerHost: the session planner's host over the controller.
#pragma once

#include "orbits/session_planner_host.h"

class AppCoreSessionPlannerHost : public SessionPlannerHost {
 public:
  JPL_REPLY_OPTIONS ReplyOptions() override;
  void ShowIODReport(const std::vector<PlannerReportRow>& rows) override;
  void HighlightLightcurveTime(double time) override;
};
