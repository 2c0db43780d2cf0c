// The observatory the dataset navigator hands to the auto-run logic: in force from the first hand-over,
// announced unless it stays "none".
#include <gtest/gtest.h>

#include "automation/auto_run_dlg.h"
#include "core/observatory_profiles.h"

namespace {

TEST(AutoRunObservatoryOverride, NavigatorHandOverIsInForceAndAnnouncedWhenItChanges) {
  int announced = 0;
  SetObservatoryChangedHook([&announced] { ++announced; });
  CAutoRunDlg autoRun;
  autoRun.GetSettings().observatoryOverride = 1500;
  EXPECT_EQ(autoRun.ObservatoryOverrideInForce(), -1) << "the stored value is not in force outside a run";
  autoRun.GetSettings().observatoryOverride = -1;
  autoRun.SetObservatoryOverride(-1);
  EXPECT_TRUE(autoRun.IsObservatoryOverrideSet());
  EXPECT_EQ(announced, 0) << "none stays none";
  autoRun.SetObservatoryOverride(1234);
  EXPECT_EQ(autoRun.ObservatoryOverrideInForce(), 1234);
  autoRun.SetObservatoryOverride(-1);
  EXPECT_EQ(autoRun.ObservatoryOverrideInForce(), -1);
  EXPECT_EQ(announced, 2);
  SetObservatoryChangedHook(nullptr);
}

}  // namespace
