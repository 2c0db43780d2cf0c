// The satellite queries' host over the controller: the observatory check of the image times and
// the field centre of a matching query, which the fast-mover results' hook gives when it holds one,
// asked from a worker as queries run.
#include "controller/satellites/artsat_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "platform/main_thread.h"
#include "support/active_observatory.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

TEST(AppCoreArtSatHost, ObservatoryImagesAndTheFastTrackerCentre) {
  testsupport::ScopedAppData appData;
  platform::MarkMainThread();
  SetProcessArguments({"norvex"});
  {
    CAppCore core;
    AppCoreArtSatHost host;
    testsupport::RecordingStatusSink status;
    EXPECT_FALSE(host.HasObservatory());
    EXPECT_TRUE(GetArtSatSampleTimes(host, 3).empty());
    ASSERT_GE(status.Lines().size(), 1u);
    EXPECT_EQ(status.Lines().back().text, "Please specify observatory settings.");
    ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
    core.ReloadObservatory();
    EXPECT_TRUE(host.HasObservatory());
    EXPECT_TRUE(GetArtSatMidTime(host).empty()) << "no images loaded";

    // Asked from a worker, the hook runs on the main thread.
    auto centreFrom = [&host](double* ra, double* dec) {
      std::atomic<bool> done{false};
      bool found = false;
      std::thread worker([&] {
        found = host.MatchFieldCentre(ra, dec);
        done = true;
      });
      while (!done) platform::RunPendingSyncHops();
      worker.join();
      return found;
    };
    double ra = 0, dec = 0;
    EXPECT_FALSE(centreFrom(&ra, &dec)) << "neither a results centre nor an image";
    bool onMain = false;
    host.SetFastTrackerFieldCentre([&onMain](double* r, double* d) {
      onMain = platform::IsMainThread();
      *r = 210.25;
      *d = -12.5;
      return true;
    });
    ASSERT_TRUE(centreFrom(&ra, &dec));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(ra, 210.25);
    EXPECT_EQ(dec, -12.5);
  }
  platform::DefaultPlainLoop().ProcessPending();
  SetProcessArguments(std::vector<std::string>{});
}

}  // namespace
