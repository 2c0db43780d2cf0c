// The engine's and the batch client's control flow against scripted service replies (no solver).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "astrometry/batch_plate_solve.h"
#include "astrometry/plate_solver.h"
#include "astrometry/xy_list_generator.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/https_test_server.h"
#include "support/solve_service_stand_in.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

using testsupport::TextReply;

// Builds the binary progress file as five 32-bit words in the machine's byte order; words 1 to 3
// hold the total, processed and solved counts. The string gets its length up front because the
// bytes include zeros, which would cut off a C string.
std::string Progress(int total, int processed, int solved) {
  std::string p(20, '\0');
  const uint32_t words[5] = {0x1FFFF, static_cast<uint32_t>(total), static_cast<uint32_t>(processed),
                             static_cast<uint32_t>(solved), 0x20013};
  std::memcpy(p.data(), words, 20);
  return p;
}

// A small 16-bit frame with a few stars.
std::string WriteFrame(const testsupport::TempDir& dir, const std::string& name) {
  testsupport::StarFieldOptions o;
  o.width = 256;
  o.height = 200;
  const auto pixels =
      testsupport::RenderStarField(o, testsupport::RandomStars(30, 256, 200, 25, 10, 5000, 50000, 1.5, 3));
  std::vector<int16_t> data;
  for (uint16_t p : pixels) data.push_back(static_cast<int16_t>(static_cast<int>(p) - 32768));
  // No coordinate cards are written, so the frame starts out unsolved.
  std::vector<std::string> cards;
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"}, {"NAXIS1", "256"}, {"NAXIS2", "200"},
           {"BZERO", "32768"}, {"EXPTIME", "10"}}) {
    cards.push_back(testsupport::FitsValueCard(k, v));
  }
  const std::string path = (dir / name).string();
  testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) +
                                         testsupport::PadToFitsBlock(testsupport::BigEndianInt16(data)));
  return path;
}

TEST(PlateSolverFlow, SolvePhaseFailureRetriesOnceWithTheOtherMode) {
  std::atomic<int> uploads{0};
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
    // Each upload gets a new id, "[1-x]" and then "[2-x]", and the counter shows how many attempts
    // were made.
    if (r.target == "/upload.php") return TextReply(200, "[" + std::to_string(++uploads) + "-x]\n");
    if (r.target.starts_with("/plate_solve_queue/")) return TextReply(200, "0\n");
    // The queue reports a start at once and the solve file reports no solution, which places the
    // failure in the solve phase, the one that earns a retry.
    if (r.target.ends_with("/done.txt")) return TextReply(200, "NoSolution\n");
    return TextReply(404, "");
  });
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), (dir / "ops").string(), {WriteFrame(dir, "a.fits")});
  PlateSolver solver(run.env());
  solver.Settings().downsample = 4;
  solver.Settings().mode = kExtractionStandard;
  EXPECT_FALSE(solver.Run());
  // The second attempt fails just like the first, so a count of 2 also proves that the retry is
  // not repeated.
  EXPECT_EQ(uploads.load(), 2);
  EXPECT_TRUE(run.Logged("Retrying with mode=[2] downsample=[2]"));
  EXPECT_TRUE(run.Logged("Using extended star extraction."));
  // The work folder is removed after a failed run too.
  EXPECT_FALSE(std::filesystem::exists(dir / "ops"));
}

TEST(PlateSolverFlow, QueueRefusalEndsWithoutRetry) {
  std::atomic<int> uploads{0};
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
    if (r.target == "/upload.php") return TextReply(200, "[" + std::to_string(++uploads) + "-x]\n");
    // A refusal in the queue phase, before any solving. Another upload would meet the same answer,
    // so the run has to end here with one upload.
    if (r.target.starts_with("/plate_solve_queue/")) return TextReply(200, "-3\n");
    return TextReply(404, "");
  });
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), (dir / "ops").string(), {WriteFrame(dir, "a.fits")});
  PlateSolver solver(run.env());
  solver.Settings().downsample = 4;
  solver.Settings().mode = kExtractionStandard;
  EXPECT_FALSE(solver.Run());
  EXPECT_EQ(uploads.load(), 1);
  EXPECT_TRUE(run.Logged("CheckQueueStatus: Blacklisted."));
  EXPECT_FALSE(run.Logged("Retrying with mode=[2] downsample=[2]"));
}

TEST(PlateSolverFlow, BatchProgressIsPolledUntilEveryImageIsProcessed) {
  std::atomic<int> polls{0};
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
    // The first file stays at 10 of 50 processed, so the client has to go on to the next file
    // number to see the end.
    if (r.target == "/plate_solve_results_batch/7-b/batch_done_file_000") return TextReply(200, Progress(50, 10, 9));
    if (r.target == "/plate_solve_results_batch/7-b/batch_done_file_001") {
      // Two misses come before the final counts, and neither may be taken for the end of the
      // batch.
      return ++polls < 3 ? TextReply(404, "") : TextReply(200, Progress(50, 50, 45));
    }
    return TextReply(404, "");
  });
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), dir.str(), {});
  // The work folder is the temporary folder itself here, so the job id can be put in place without
  // an upload.
  testsupport::WriteBinaryFile(dir / kUploadReplyFile, "[7-b]\n");
  PlateSolveClient client(run.env());
  BatchPlateSolve batch(client);
  int solved = 0, total = 0;
  EXPECT_TRUE(batch.CheckSolveStatusBatch(&solved, &total));
  EXPECT_EQ(solved, 45);
  EXPECT_EQ(total, 50);
  // The line shows solved against total, 9 of 50, and not the 10 processed. The counts are padded
  // to three places.
  EXPECT_TRUE(run.Logged("Status: [  9/ 50] solutions found."));
  EXPECT_TRUE(run.Logged("Solved 45/50 images"));
  EXPECT_TRUE(run.Logged("Solve time: 2 seconds"));
}

TEST(PlateSolverFlow, BatchPollingGivesUpWithoutProgress) {
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest&) { return TextReply(404, ""); });
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), dir.str(), {});
  testsupport::WriteBinaryFile(dir / kUploadReplyFile, "[7-b]\n");
  PlateSolveClient client(run.env());
  BatchPlateSolve batch(client);
  int solved = 0, total = 0;
  EXPECT_FALSE(batch.CheckSolveStatusBatch(&solved, &total));
  EXPECT_TRUE(run.Logged("CheckSolveStatusBatch: No progress from the service; giving up."));
  // An upper bound, not an exact count: a few requests on top of the limit are allowed, but
  // endless polling is not.
  EXPECT_LE(server.Requests().size(), static_cast<size_t>(kBatchNoProgressLimit) + 2);
}

TEST(PlateSolverFlow, BatchRefusesMoreThanAThousandImages) {
  testsupport::TempDir dir;
  // One more than the limit. The frames don't exist and the host below has no test server behind
  // it, because the refusal has to come before either is used.
  std::vector<std::string> frames(1001, (dir / "none.fits").string());
  testsupport::SolveTestEnv run("127.0.0.1:1", dir.str(), frames);
  PlateSolveClient client(run.env());
  BatchPlateSolve batch(client);
  int count = -1;
  EXPECT_FALSE(batch.CreateRemainingXYFiles(2, 1, &count));
  EXPECT_TRUE(run.Logged("Error: More than 1000 images in set; please use a smaller set size."));
  // No list file may be left behind, which shows that the size is checked before the first image
  // is processed.
  EXPECT_FALSE(std::filesystem::exists(dir / "xy_list_img0001"));
}

// A main thread whose queued tasks run only when the test says so.
class HeldMainQueue : public platform::MainBackend {
 public:
  // Registers itself as the backend of the whole process and clears it again at the end. Only one
  // may exist at a time, and it has to be declared before the solver so that it outlives it.
  HeldMainQueue() { platform::SetMainBackend(this); }
  ~HeldMainQueue() override { platform::SetMainBackend(nullptr); }
  // Can be called from the worker thread while the test inspects the queue, hence the lock.
  void Post(platform::Task task) override {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Timers are accepted but never fire, so nothing runs here except through RunQueued.
  uint64_t StartTimer(double, bool, platform::Task) override { return 0; }
  void StopTimer(uint64_t) override {}
  // Waits (at most ten seconds) until a task is queued.
  bool WaitForTask() {
    for (int i = 0; i < 10000; ++i) {
      {
        const std::lock_guard lock(mutex_);
        if (!tasks_.empty()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Takes the queue over under the lock and runs the tasks after releasing it. A task may
  // therefore post another one without a deadlock; that one waits for the next call.
  void RunQueued() {
    std::vector<platform::Task> tasks;
    {
      const std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
  }

 private:
  std::mutex mutex_;
  std::vector<platform::Task> tasks_;
};

// Matches by prefix so that polls count whatever job id follows in the path.
int CountRequests(const testsupport::HttpsTestServer& server, const std::string& prefix) {
  int n = 0;
  for (const auto& r : server.Requests()) n += r.target.starts_with(prefix) ? 1 : 0;
  return n;
}

// The owner goes while the worker polls a slow queue: the run is aborted, the destruction returns
// once the worker has left the solver, and the finished handler is never called.
TEST(PlateSolverFlow, DestroyingTheSolverDuringARunAbortsItWithoutCallingItsEnd) {
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
    if (r.target == "/upload.php") return TextReply(200, "[1-x]\n");
    if (r.target.starts_with("/plate_solve_queue/")) {
      // Keeps each poll open for a while, so that the destruction below is likely to fall within
      // one.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return TextReply(200, "2\n");
    }
    return TextReply(404, "");
  });
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), (dir / "ops").string(), {WriteFrame(dir, "a.fits")});
  HeldMainQueue main;
  // Shared with the handler's copy, so a late call would still count in valid memory and show up
  // in the final check.
  auto finished = std::make_shared<std::atomic<int>>(0);
  auto solver = std::make_unique<PlateSolver>(run.env());
  solver->Settings().refImage = kRefImageFirst;
  solver->SetFinishedHandler([finished](bool) { ++*finished; });
  ASSERT_TRUE(solver->Start(false));
  // Waits until the worker has really reached the queue phase; destroying the solver earlier would
  // test a different moment. The ASSERT after the loop turns a timeout into a failure.
  for (int i = 0; i < 10000 && CountRequests(server, "/plate_solve_queue/") == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(CountRequests(server, "/plate_solve_queue/"), 0);
  solver.reset();
  // Twenty polls and a retry are left unaborted; an aborted run stops after the poll under way.
  const int polls = CountRequests(server, "/plate_solve_queue/");
  EXPECT_LE(polls, 3);
  // Leaves room for three of the handler's delays, in which a worker that was still alive could
  // send another poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(CountRequests(server, "/plate_solve_queue/"), polls) << "the worker went on after the destruction";
  EXPECT_TRUE(run.Logged("CheckQueueStatus: Received abort request."));
  // Whatever the run had queued is executed only now, with the solver already gone. It must
  // neither touch the solver nor call the handler.
  main.RunQueued();
  EXPECT_EQ(finished->load(), 0);
}

// A service that takes the upload and answers the queue poll with a failed solve once `answer` is
// set (at most about ten seconds later).
testsupport::HttpsTestServer QueueAnsweringWhenTold(std::atomic<bool>& answer) {
  return testsupport::HttpsTestServer([&answer](const testsupport::HttpRequest& r) {
    if (r.target == "/upload.php") return TextReply(200, "[1-x]\n");
    if (r.target.starts_with("/plate_solve_queue/")) {
      // Blocks inside the request, which holds the worker in its first poll until the test
      // decides. The limit on the loop keeps a failed test from hanging for good.
      for (int i = 0; i < 10000 && !answer.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return TextReply(200, "-3\n");
    }
    return TextReply(404, "");
  });
}

// The worker is done and its end waits for the main thread: the end runs the handler while the
// solver lives and is dropped once it is gone.
TEST(PlateSolverFlow, RunEndQueuedForTheMainThreadIsDroppedWhenTheSolverIsGone) {
  // The queue answers once the test has run what the run queued before (image loading's lines):
  // the next task queued is the run's end.
  std::atomic<bool> answerQueue{false};
  testsupport::HttpsTestServer server = QueueAnsweringWhenTold(answerQueue);
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), (dir / "ops").string(), {WriteFrame(dir, "a.fits")});
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "solver destroyed" : "solver kept");
    HeldMainQueue main;
    auto finished = std::make_shared<std::atomic<int>>(0);
    auto solver = std::make_unique<PlateSolver>(run.env());
    solver->Settings().refImage = kRefImageFirst;
    solver->SetFinishedHandler([finished](bool ok) {
      EXPECT_FALSE(ok);
      ++*finished;
    });
    // Has to be cleared before Start: the pass before left it set, and the poll would otherwise be
    // answered at once.
    answerQueue = false;
    // Both passes share one server, whose request list keeps growing, so the wait below looks for
    // a change from this count and not for a first request.
    const int before = CountRequests(server, "/plate_solve_queue/");
    ASSERT_TRUE(solver->Start(false));
    for (int i = 0; i < 10000 && CountRequests(server, "/plate_solve_queue/") == before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Empties the queue while the worker is held in its poll, so that WaitForTask can't return for
    // an older task.
    main.RunQueued();
    answerQueue = true;
    ASSERT_TRUE(main.WaitForTask());
    // This is the moment under test: the end of the run is queued but has not been executed yet.
    if (destroy) solver.reset();
    main.RunQueued();
    // One call when the solver was kept. None when it was destroyed, although the same task was
    // executed.
    EXPECT_EQ(finished->load(), destroy ? 0 : 1);
    if (solver) {
      EXPECT_FALSE(solver->IsBusy());
    }
  }
}

}  // namespace

// The controller's end message may come before or after the run's own end: a run still working
// is left alone, a done run ends once, whichever comes first.
TEST(PlateSolverFlow, EndMessageFinishesADoneRunOnceAndLeavesARunningOneAlone) {
  std::atomic<bool> answerQueue{false};
  testsupport::HttpsTestServer server = QueueAnsweringWhenTold(answerQueue);
  testsupport::TempDir dir;
  testsupport::SolveTestEnv run(server.Host(), (dir / "ops").string(), {WriteFrame(dir, "a.fits")});
  HeldMainQueue main;
  auto finished = std::make_shared<std::atomic<int>>(0);
  PlateSolver solver(run.env());
  solver.Settings().refImage = kRefImageFirst;
  solver.SetFinishedHandler([finished](bool) { ++*finished; });
  EXPECT_FALSE(solver.FinishIfDone()) << "no run";
  ASSERT_TRUE(solver.Start(false));
  // From here until answerQueue is set, the worker sits in its first poll, so the next check meets
  // a run that is certainly under way.
  for (int i = 0; i < 10000 && CountRequests(server, "/plate_solve_queue/") == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  main.RunQueued();
  // Must return at once without waiting for the worker, and must leave the run busy and its
  // handler uncalled.
  EXPECT_FALSE(solver.FinishIfDone()) << "the worker is still polling";
  EXPECT_TRUE(solver.IsBusy());
  answerQueue = true;
  // The queue was emptied before the answer was released, so the task that appears now is the end
  // of the run. It stays queued while FinishIfDone gets there first.
  ASSERT_TRUE(main.WaitForTask());
  EXPECT_TRUE(solver.FinishIfDone());
  // The handler has already run inside FinishIfDone, on this thread and ahead of the queued task.
  EXPECT_EQ(finished->load(), 1);
  EXPECT_FALSE(solver.IsBusy());
  EXPECT_TRUE(run.Logged("Plate solving failed."));
  main.RunQueued();  // the run's own end, now with nothing left to do
  EXPECT_EQ(finished->load(), 1);
  // A finished run counts as no run, so a second end message changes nothing.
  EXPECT_FALSE(solver.FinishIfDone());
}
