// The navigator's host over the controller: reference image and tracks, image times and paths, run type.
#include "controller/review/track_navigator_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"

namespace {

TEST(AppCoreTrackNavigatorHost, ReadsTheControllersImagesAndRunState) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  SetProcessArguments({"norvex"});
  {
    // The host is made before the controller and is given no reference to it, so it has to find
    // the current controller when it is asked.
    AppCoreTrackNavigatorHost host;
    auto core = std::make_unique<CAppCore>();
    EXPECT_EQ(host.GetReferenceImage(), nullptr);
    EXPECT_TRUE(host.GetImageTimes().empty());
    CImgData a, b;
    a.SetPath("/night/a.fits");
    b.SetPath("/night/b.fits");
    core->SetImages({&a, &b});
    core->SetRunType(10);
    EXPECT_EQ(host.GetReferenceImage(), &a);
    EXPECT_EQ(&host.GetTrackList(), &core->GetTrackerResult().tracks);
    EXPECT_EQ(host.GetImageCount(), 2);
    EXPECT_EQ(host.GetImagePaths(), (std::vector<std::string>{"/night/a.fits", "/night/b.fits"}));
    EXPECT_EQ(host.GetImageTimes().size(), 2u);
    EXPECT_EQ(host.GetRunType(), 10);
    EXPECT_FALSE(host.IsCmdLineAutoRun());
    // The images live on the stack and are destroyed before `core`, which was declared earlier.
    // Emptying the list first keeps the controller from holding pointers to dead objects.
    core->SetImages({});
  }
  // Runs what was queued on the main loop while the controller existed, so it does not carry over
  // into a later test.
  platform::DefaultPlainLoop().ProcessPending();
  SetProcessArguments(std::vector<std::string>{});
}

}  // namespace
