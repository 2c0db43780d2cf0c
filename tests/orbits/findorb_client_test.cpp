// The orbit computation client in local mode with the stand-in orbit program: ephemeris jobs for
// the dataset, the busy refusals, orbit fits with their numbered copies, and precise positions.
#include "orbits/findorb_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/time_utils.h"
#include "orbits/findorb_client_host.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/obj_known.h"
#include "orbits/obj_known_job.h"
#include "orbits/orbit_fit_result.h"
#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "support/result_file_bytes.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

class StandInClientHost : public FindOrbClientHost {
 public:
  std::vector<double> ImageMidTimes() override { return times; }
  bool DatasetMidTimeJD(double* jd) override {
    *jd = 2460000.5;
    return true;
  }
  std::optional<std::vector<double>> PlannerRowJDs() override { return std::nullopt; }
  std::optional<FindOrbObserverSite> FastTrackerSite() override { return site; }
  bool FirstObservation(const std::string& path, std::string* designation, double* jd) override {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.size() < 32) return false;
    *designation = line.substr(0, 12);
    CalendarToJD(std::stoi(line.substr(15, 4)), std::stoi(line.substr(20, 2)), 0, 0, 0, jd, 0);
    *jd += std::stod(line.substr(23, 8));
    return true;
  }
  void NotifyEphemerisReady(int kind) override { readyKind = kind; }
  void DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB> job) override {
    std::lock_guard<std::mutex> lock(mutex);
    delivered = std::move(job);
  }

  std::vector<double> times;
  std::optional<FindOrbObserverSite> site = FindOrbObserverSite{48.5, 9.25, 400};
  std::atomic<int> readyKind{-1};
  std::mutex mutex;
  std::unique_ptr<ORBIT_FIT_JOB> delivered;
};

template <class T>
std::string BytesOf(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}
std::string U32Bytes(uint32_t v) { return BytesOf(v); }

class FindOrbClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SETTINGS_FIND_ORB settings;
    SetFindOrbDefaults(&settings);
    std::snprintf(settings.path, sizeof(settings.path), "%s", program_.ProgramPath().c_str());
    settings.mode = kFindOrbModeLocal;
    ASSERT_TRUE(WriteFindOrbSettings(settings));
    env_.status = [this](const std::string& s) {
      std::lock_guard<std::mutex> lock(linesMutex_);
      lines_.push_back(s);
    };
    env_.errorBox = [this](const std::string& s) {
      std::lock_guard<std::mutex> lock(linesMutex_);
      boxes_.push_back(s);
    };
  }

  bool Logged(const std::string& line) {
    std::lock_guard<std::mutex> lock(linesMutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }

  std::string WorkFile(const std::string& name) const { return GetWorkFolderPath() + "/" + name; }

  testsupport::ScopedAppData appData_;
  testsupport::FindOrbStandIn program_;
  StandInClientHost host_;
  FindOrbServiceEnv env_;
  std::mutex linesMutex_;
  std::vector<std::string> lines_, boxes_;
};

// A main-thread back end like the windows' event loop, which nothing pumps while the main thread
// waits in the client: tasks posted to it are only held (run, or dropped, when it is removed).
class HeldTasksBackend : public platform::MainBackend {
 public:
  HeldTasksBackend() { platform::SetMainBackend(this); }
  ~HeldTasksBackend() override {
    platform::SetMainBackend(nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    for (platform::Task& task : held_) task();
  }
  void Post(platform::Task task) override {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.push_back(std::move(task));
  }
  uint64_t StartTimer(double, bool, platform::Task) override { return 0; }
  void StopTimer(uint64_t) override {}

 private:
  std::mutex mutex_;
  std::vector<platform::Task> held_;
};

// The program's host reads the custom site from a window of the main thread: a request asks the
// main thread while the main thread waits for the client.
class MainThreadSiteHost : public StandInClientHost {
 public:
  std::optional<FindOrbObserverSite> FastTrackerSite() override {
    asking = true;
    std::optional<FindOrbObserverSite> answer;
    platform::RunOnMainSync([&] { answer = site; });
    return answer;
  }
  std::atomic<bool> asking{false};
};

// A result block of an orbit fit with the rows' right-ascension residuals.
std::string OrbitFitBlock(const char* name, const std::vector<double>& residualsRa) {
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "%s", name);
  FINDORB_ORBIT_STATS stats{};
  std::vector<FINDORB_ONLINE_RESIDUAL> rows;
  for (size_t k = 0; k < residualsRa.size(); ++k) {
    FINDORB_ONLINE_RESIDUAL row{};
    row.jd = 2457460.5 + static_cast<double>(k);
    row.residual_ra = residualsRa[k];
    row.used = 1;
    rows.push_back(row);
  }
  const auto bytes = orbittest::OrbitFitBlockOf(orbit, stats, rows);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(FindOrbClientTest, DatasetEphemerisNotifiesTheImageList) {
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + std::string(376, '\0'));
  host_.times = {1.6e9, 1.6e9 + 600, 1.6e9 + 1200};
  FindOrbClient client(host_, env_);
  auto job = std::make_unique<EPHEMERIS_JOB>();
  job->orbit.M = 10;
  job->orbit.a = 2.5;
  std::snprintf(job->orbit.name, sizeof(job->orbit.name), "[00433][(433)][Eros]");
  ASSERT_TRUE(client.QueueEphemerisJob(std::move(job)));
  client.WaitIdle();
  EXPECT_EQ(host_.readyKind.load(), 100);
  EXPECT_TRUE(Logged("Computation completed."));
  // Three image times and a 60 s grid over 20 minutes.
  std::ifstream jd(WorkFile("requested-jd.txt"));
  int lines = 0;
  for (std::string line; std::getline(jd, line);) ++lines;
  EXPECT_EQ(lines, 3 + 21);
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkFile("observer-info.txt")),
            "LAT=N 48.5000\nLON=E   9.2500\nMPC_CODE=400.000000\n");
  const std::string objects = program_.Received("objects", 0);
  ASSERT_EQ(objects.size(), 8u + 376);
  int32_t kind = 0;
  std::memcpy(&kind, objects.data() + 8, 4);
  EXPECT_EQ(kind, 100);
}

TEST_F(FindOrbClientTest, FailuresEndTheJobWithoutNotifying) {
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + std::string(376, '\0'));
  FindOrbClient client(host_, env_);
  // No image: no times to request.
  EXPECT_FALSE(client.RunEphemerisJob(EPHEMERIS_JOB{}));
  EXPECT_TRUE(Logged("Unable to create file of requested JD"));
  EXPECT_TRUE(Logged("Failed to create request file for single known ephemeris"));
  // No site and no observatory profile.
  host_.site.reset();
  host_.times = {1.6e9};
  EXPECT_FALSE(client.RunEphemerisJob(EPHEMERIS_JOB{}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Please specify Observatory information\r\nSettings->Observatory");
  EXPECT_EQ(host_.readyKind.load(), -1);
}

TEST_F(FindOrbClientTest, PhotometryJobSendsTheSetsSitesAndTimesWithoutObserverInformation) {
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + std::string(376, '\0'));
  // Neither a site nor an observatory profile: the sets bring their own sites.
  host_.site.reset();
  FindOrbClient client(host_, env_);
  EPHEMERIS_JOB job;
  job.kind = kEphemerisPhotometry;
  job.orbit.M = 10;
  job.orbit.a = 2.5;
  job.requests.resize(2);
  std::strcpy(job.requests[0].site.mpcCode, "G96");
  job.requests[0].site.longitude = -110.7889;
  job.requests[0].site.latitude = 32.4433;
  job.requests[0].jds = {2460000.25, 2460000.75};
  job.requests[1].jds = {2460001.5};
  ASSERT_TRUE(client.RunEphemerisJob(job));
  EXPECT_EQ(host_.readyKind.load(), 200);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(fs::exists(WorkFile("observer-info.txt")));

  std::string expected = U32Bytes(0x1FFFF) + U32Bytes(2);
  expected += std::string("G96") + std::string(13, '\0') + BytesOf(-110.7889) + BytesOf(32.4433) + U32Bytes(2) +
              BytesOf(2460000.25) + BytesOf(2460000.75);
  expected += std::string(16, '\0') + BytesOf(0.0) + BytesOf(0.0) + U32Bytes(1) + BytesOf(2460001.5);
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkFile("photometry-request.dat")), expected);
  const std::string objects = program_.Received("objects", 0);
  ASSERT_EQ(objects.size(), 8u + 376);
  int32_t kind = 0;
  std::memcpy(&kind, objects.data() + 8, 4);
  EXPECT_EQ(kind, 100);

  // Sets without a single point give no request at all.
  host_.readyKind = -1;
  job.requests = {EPHEMERIS_REQUEST{}};
  EXPECT_FALSE(client.RunEphemerisJob(job));
  EXPECT_TRUE(Logged("Unable to create photometry request file"));
  EXPECT_TRUE(Logged("Failed to create request file for single known ephemeris"));
  EXPECT_EQ(host_.readyKind.load(), -1);
}

TEST_F(FindOrbClientTest, SecondJobWhileBusyIsRefused) {
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + std::string(376, '\0'));
  program_.SetSleepSeconds(1);
  host_.times = {1.6e9};
  FindOrbClient client(host_, env_);
  ASSERT_TRUE(client.QueueEphemerisJob(std::make_unique<EPHEMERIS_JOB>()));
  EXPECT_FALSE(client.QueueEphemerisJob(std::make_unique<EPHEMERIS_JOB>()));
  auto fit = std::make_unique<ORBIT_FIT_JOB>();
  EXPECT_FALSE(client.QueueOrbitFitJob(std::move(fit)));
  client.WaitIdle();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Processing already in progress -- please wait.");
  EXPECT_EQ(boxes_[1], "Processing already in progress -- please wait");
  EXPECT_EQ(host_.readyKind.load(), 100);
}

TEST_F(FindOrbClientTest, OrbitFitDeliversAndRecomputeReusesTheNumberedCopy) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string eros = (testsupport::SharedDataDir() / "mpc80" / "00433_Eros_2016-2017.obs").string();
  program_.SetBlock(OrbitFitBlock("Eros", {-0.4, 1.26, -2.04}));
  FindOrbClient client(host_, env_);
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  job->observationsPath = eros;
  ASSERT_TRUE(client.QueueOrbitFitJob(std::move(job)));
  client.WaitIdle();
  ASSERT_NE(host_.delivered, nullptr);
  EXPECT_EQ(host_.delivered->fileNumber, 0);
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkFile("0000-observations.txt")), testsupport::ReadBinaryFile(eros));
  FINDORB_ORBIT orbit;
  FINDORB_ORBIT_STATS stats;
  OrbitResiduals rows;
  ASSERT_TRUE(LoadOrbitResult(WorkFile("online_findorb_result.dat"), &orbit, &stats, &rows));
  EXPECT_STREQ(orbit.name, "Eros");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[2].residual_ra, -2.04);

  // Recompute with the middle observation left out: the same copy, the toggled flags sent.
  std::unique_ptr<ORBIT_FIT_JOB> again = std::move(host_.delivered);
  again->useFlags = {1, 0, 1};
  ASSERT_TRUE(client.QueueOrbitFitJob(std::move(again)));
  client.WaitIdle();
  ASSERT_NE(host_.delivered, nullptr);
  EXPECT_EQ(host_.delivered->fileNumber, 0);
  EXPECT_FALSE(fs::exists(WorkFile("0001-observations.txt")));
  EXPECT_EQ(program_.Received("toggled", 0),
            U32Bytes(0x1FFFF) + U32Bytes(3) + U32Bytes(1) + U32Bytes(0) + U32Bytes(1));
}

TEST_F(FindOrbClientTest, FailedFitIsReleasedAndNotDelivered) {
  FindOrbClient client(host_, env_);
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  job->observationsPath = "/nonexistent/obs.txt";
  ASSERT_TRUE(client.QueueOrbitFitJob(std::move(job)));
  client.WaitIdle();
  EXPECT_EQ(host_.delivered, nullptr);
}

TEST_F(FindOrbClientTest, PrecisePositionsTakeTheProgramsPlaces) {
  FINDORB_OBJECT_RECORD placed{};
  placed.orbit_kind = 100;
  std::snprintf(placed.name, sizeof(placed.name), "Eros");
  placed.ra = 123.25;
  placed.dec = -12.5;
  placed.position_valid = 1;
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + BytesOf(placed));
  OBJ_KNOWN eros{};
  std::snprintf(eros.name, sizeof(eros.name), "Eros");
  eros.source_key = 100;
  eros.ra = 1;  // a two-body place the answer replaces
  OBJ_KNOWN_JOB job;
  job.candidates = {&eros};
  job.mid_time_jd = 2460000.5;
  FindOrbClient client(host_, env_);
  ASSERT_TRUE(client.ComputePrecisePositions(job));
  ASSERT_FALSE(job.results.empty());
  EXPECT_DOUBLE_EQ(job.results[0]->ra, 123.25);
  EXPECT_DOUBLE_EQ(job.results[0]->dec, -12.5);
  EXPECT_TRUE(Logged("Precise positions loaded OK."));
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkFile("requested-jd.txt")), "2460000.500000\n");
}

}  // namespace

TEST_F(FindOrbClientTest, WaitingMainThreadAnswersARequestThatAsksIt) {
  program_.SetBlock(U32Bytes(0x1FFFF) + U32Bytes(1) + std::string(376, '\0'));
  HeldTasksBackend backend;
  MainThreadSiteHost host;
  host.times = {1.6e9, 1.6e9 + 600};
  FindOrbClient client(host, env_);
  auto job = std::make_unique<EPHEMERIS_JOB>();
  job->orbit.a = 2.5;
  std::snprintf(job->orbit.name, sizeof(job->orbit.name), "[00433][(433)][Eros]");
  ASSERT_TRUE(client.QueueEphemerisJob(std::move(job)));
  // A pool worker takes the request (the main thread runs no pool work until it waits) and asks.
  while (!host.asking) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  client.WaitIdle();  // before, this waited forever for the worker waiting on the main thread
  EXPECT_EQ(host.readyKind.load(), 100);
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkFile("observer-info.txt")),
            "LAT=N 48.5000\nLON=E   9.2500\nMPC_CODE=400.000000\n");
}
