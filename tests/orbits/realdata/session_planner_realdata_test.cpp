// The session planner on a real Horizons reply: Ceres over 2022-06-10 to 07-10.
#include <gtest/gtest.h>

#include "../planner_fields_view.h"
#include "orbits/session_planner_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using NullView = orbittest::PlannerFieldsView;

// Hands the dialog whatever options holds at the time of the call, so a test can change a setting
// between two loads. The report and light-curve calls do nothing here.
class OptionsHost : public SessionPlannerHost {
 public:
  JPL_REPLY_OPTIONS ReplyOptions() override { return options; }
  void ShowIODReport(const std::vector<PlannerReportRow>&) override {}
  void HighlightLightcurveTime(double) override {}
  JPL_REPLY_OPTIONS options;
};

// The dialog holds pointers to view and host, so it is declared after them: members are built in
// this order and destroyed in reverse.
class SessionPlannerTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData;
  NullView view;
  OptionsHost host;
  CSessionPlannerDlg dlg{&view, &host};
};

TEST_F(SessionPlannerTest, CeresHorizonsReplyGivesFourRowsInTimeOrder) {
  NORVEX_REQUIRE_SHARED_DATA();
  dlg.LoadEphemeris((testsupport::SharedDataDir() / "horizons/ceres_ephemerides_range.txt").string(),
                    kPlannerSourceHorizons, nullptr);
  // Stops the test here on a wrong count, since front and back below need a row.
  ASSERT_EQ(dlg.Rows().size(), 4u);
  EXPECT_EQ(dlg.FormatTime(dlg.Rows().front().time), "2022-06-10 00:00");
  EXPECT_EQ(dlg.FormatTime(dlg.Rows().back().time), "2022-07-10 00:00");
  // Strictly less, so two rows with the same time would fail too.
  for (size_t i = 1; i < dlg.Rows().size(); ++i) EXPECT_LT(dlg.Rows()[i - 1].time, dlg.Rows()[i].time);
  // Places and magnitude at the columns the reply's header names (it carries a Julian-date column).
  EXPECT_DOUBLE_EQ(dlg.Rows().front().ra, 101.73343);
  EXPECT_DOUBLE_EQ(dlg.Rows().front().dec, 26.78554);
  EXPECT_DOUBLE_EQ(dlg.Rows().front().magVis, 8.741);
  EXPECT_EQ(dlg.MagTitle(), "Mag");
  // The same file is loaded again with only this option changed, so the new title comes from the
  // option and not from the reply.
  host.options.tleMode = true;
  dlg.LoadEphemeris((testsupport::SharedDataDir() / "horizons/ceres_ephemerides_range.txt").string(),
                    kPlannerSourceHorizons, nullptr);
  EXPECT_EQ(dlg.MagTitle(), "Vis");
}

}  // namespace
