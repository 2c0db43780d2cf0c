// The time points of propagations: planner grids, following a new TLE and the dataset's images.
#include "satellites/propagation_times.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/artsat_query_harness.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"

namespace propagation_times_test {

// The grid goes on until a time lies past the stop, and that time is kept. A stop that falls on a
// grid point doesn't end it: 600 s in 60 s steps gives 0 to 660, 12 points.
TEST(PropagationTimesTest, PlannerGrids) {
  const double start = 1700000000.0;
  struct Case {
    const char* what;
    double stop;
    int32_t choice;
    int plannerStepMinutes;
    std::size_t count;
    double last;  // after start, seconds
  };
  // Choices 101 to 105 bring their own step, and the 5-second and 10-minute rows pair it with a
  // planner step of 60 minutes, so using the wrong one would change the count. The two-day row
  // would need over 172800 points and ends at the limit of 1441.
  const Case cases[] = {
      {"ten minutes at 1 minute, with the first time past", 600, 103, 1, 12, 660},
      {"ten minutes at the planner's 10 minutes", 600, 100, 10, 3, 1200},
      {"an unknown choice takes the planner's step", 600, 99, 10, 3, 1200},
      {"two days at 1 second stop after 1441", 2 * 86400, 101, 1, 1441, 1440},
      {"5 seconds", 10, 102, 60, 4, 15},
      {"10 minutes", 1200, 104, 60, 4, 1800},
      {"1 hour", 3600, 105, 1, 3, 7200},
      {"an empty span still gives the start and one step", 0, 103, 1, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> times =
        PlannerTimePoints(start, start + c.stop, PropagationStepSeconds(c.choice, c.plannerStepMinutes));
    ASSERT_EQ(times.size(), c.count);
    EXPECT_EQ(times.front(), start);
    EXPECT_EQ(times.back() - start, c.last);
  }
}

// The fraction .75 is dropped, not rounded up. Points 0 to 601 are one second apart, so an index
// equals the seconds since the start, as index 300 confirms.
TEST(PropagationTimesTest, FastFollowRunsFromNowInWholeSeconds) {
  const std::vector<double> times = FastFollowTimePoints(1700000000.75);
  ASSERT_EQ(times.size(), 602u);
  EXPECT_EQ(times.front(), 1700000000.0);
  EXPECT_EQ(times.back(), 1700000601.0);
  EXPECT_EQ(times[300], 1700000300.0);
}

TEST(PropagationTimesTest, ImageDatesAndTheirRefusals) {
  testsupport::FakeArtSatHost host;
  struct Case {
    bool observatory;
    std::size_t images;
    const char* message;  // null: none
    const char* status;   // null: none
  };
  // The limit is inclusive: 2000 images pass and 2001 do not. The row without an observatory has
  // three usable images, so nothing else can cause its refusal.
  const Case cases[] = {
      {true, 3, nullptr, nullptr},
      {true, 2000, nullptr, nullptr},
      {true, 2001, "Cannot propagate more than 2000 dates (have 2001 images)", nullptr},
      {true, 0, "Please add at least one image to the dataset.", nullptr},
      {false, 3, nullptr, "Please specify observatory settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.images);
    // Both recorders are created anew for each case, so the counts below belong to this case
    // alone.
    testsupport::RecordingMessageBox box;
    testsupport::RecordingStatusSink sink;
    host.observatory = c.observatory;
    host.times.clear();
    for (std::size_t i = 0; i < c.images; ++i) host.times.push_back(1700000000.0 + 30.0 * i);
    // The list starts with a stale entry: success must replace it with the host's times, and a
    // refusal must leave the list empty.
    std::vector<double> times{1.0};
    const bool ok = c.message == nullptr && c.status == nullptr;
    EXPECT_EQ(CollectImageDates(host, &times), ok);
    EXPECT_EQ(times, ok ? host.times : std::vector<double>{});
    // A fatal check, because the first alert is read below. Image count refusals raise a box, the
    // missing observatory only a status line.
    ASSERT_EQ(box.Count(), c.message != nullptr ? 1u : 0u);
    if (c.message != nullptr) {
      const MessageBoxRequest request = box.Alerts()[0].request;
      EXPECT_EQ(request.caption, "Error");
      EXPECT_EQ(request.text, c.message);
      EXPECT_EQ(request.style, MessageBoxStyle::kCritical);
    }
    ASSERT_EQ(sink.Count(), c.status != nullptr ? 1u : 0u);
    if (c.status != nullptr) EXPECT_EQ(sink.Lines()[0].text, c.status);
  }
}

}  // namespace propagation_times_test
