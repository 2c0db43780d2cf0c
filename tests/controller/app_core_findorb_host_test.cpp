// The orbit service's host over the controller: the one-time list of a dataset-time request.
#include "controller/orbits/findorb_client_host.h"

#include <gtest/gtest.h>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// The host takes no controller argument; the CAppCore built before it, with no images listed, is
// the one that answers. The recorder must exist before the call to catch the alert. What jd holds
// after the refusal isn't checked.
TEST(AppCoreFindOrbHost, ADatasetTimeWithoutImagesIsRefusedWithAnError) {
  testsupport::ScopedAppData appData;
  platform::MarkMainThread();
  SetProcessArguments({"norvex"});
  CAppCore core;
  AppCoreFindOrbHost host;
  testsupport::RecordingMessageBox alerts;
  double jd = 12345;
  EXPECT_FALSE(host.DatasetMidTimeJD(&jd));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts().back().request.caption, "Error");
  EXPECT_EQ(alerts.Alerts().back().request.text, "There must be at least one image loaded.");
}

}  // namespace
