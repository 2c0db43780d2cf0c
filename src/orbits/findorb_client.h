// The client that runs every orbit computation: ephemerides of one object, orbit fits and precise
// positions of known objects. It writes the request files into the work folder and hands them to
// the computation service or, in local mode, to the program installed here; either way the answer
// is "online_findorb_result.dat". Ephemerides and fits run one at a time on a worker under one busy
// flag; precise positions run on their caller's thread. All of them hold the work-folder lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/ephemeris_request.h"
#include "orbits/findorb_exchange.h"
#include "orbits/findorb_records.h"

class FindOrbClientHost;
struct OBJ_KNOWN;
struct OBJ_KNOWN_JOB;

constexpr int32_t kEphemerisDataset = 100;
constexpr int32_t kEphemerisPlanner = 101;
constexpr int32_t kEphemerisViewer = 102;
constexpr int32_t kEphemerisTle = 103;
constexpr int32_t kEphemerisPhotometry = 200;
constexpr int32_t kOrbitFitRequest = 400;

// One ephemeris computation of one object.
struct EPHEMERIS_JOB {
  FINDORB_ORBIT orbit{};
  double start = 0, end = 0;  // kind 101: seconds since 1970; kind 103: Julian dates
  int32_t step = 0;           // minutes
  int32_t kind = kEphemerisDataset;
  std::vector<EPHEMERIS_REQUEST> requests;  // kind 200: one per photometry set
};

// One orbit fit of an observation file.
struct ORBIT_FIT_JOB {
  WndHandle window;  // receiver of the result; none: the controller
  std::string observationsPath;
  std::vector<int32_t> useFlags;  // of a previous fit of the same file; empty for a first fit
  int32_t resultWindow = 1;       // 1: shown in a new result window
  int32_t fileNumber = -1;        // numbered copy in the work folder; -1 before the first fit
};

// Whether precise positions can be computed now: the local program is chosen, or the computation
// service's account is set. Without either the element store's own places are the final ones.
bool FindOrbPrecisePositionsAvailable();

class FindOrbClient {
 public:
  FindOrbClient(FindOrbClientHost& host, FindOrbServiceEnv env);
  ~FindOrbClient();  // waits for a running job

  // Refused with a message box while a job runs (the job is freed); else runs it on a worker and
  // returns true at once.
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job);
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job);
  bool IsBusy() const { return busy_.load(); }
  // Runs task on the orbit-job worker once the jobs queued before it have ended, whatever their
  // outcome.
  void AfterQueuedJobs(std::function<void()> task);
  // Waits until no queued job runs.
  void WaitIdle();

  // The runs themselves, on the calling thread.
  bool RunEphemerisJob(const EPHEMERIS_JOB& job);
  bool RunOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job);
  bool ComputePrecisePositions(OBJ_KNOWN_JOB& job);

  // The job's orbit from a known object.
  static void FillEphemerisJobFromObject(EPHEMERIS_JOB* job, const OBJ_KNOWN& record);
  // "%04i-observations.txt"
  static std::string NumberedCopyName(int number);

  const FindOrbServiceEnv& env() const { return env_; }
  // Takes the work folder of the application-data folder in use now, when none was given. For
  // callers that run requests themselves, holding the work-folder lock.
  void RefreshWorkFolder();

  // Pieces of a request for callers that write their own request files into the work folder
  // (satellite computations), each with its status line on failure.
  bool WriteObserverInfo(bool satellite);
  // The container of the named work-folder files, compressed.
  bool WriteContainer(int32_t kind, const std::vector<std::string>& names);
  // The computation service's run, whatever the orbit-program mode.
  bool RunOnline(const FINDORB_REQUEST_INFO& info);

 private:
  bool PrepareEphemerisRequest(const EPHEMERIS_JOB& job, int* timeCount, double* firstJd);
  bool PreparePhotometryRequest(const EPHEMERIS_JOB& job, int* timeCount, double* firstJd);
  bool WriteTimes(const std::vector<double>& jds, int* timeCount, double* firstJd);
  // The local program or the service; false with its status lines. *online: which one ran.
  bool Compute(int32_t kind, bool parallel, const FINDORB_REQUEST_INFO& info, bool* online = nullptr);
  bool RunQueued(std::function<void()> work, const char* busyText);

  FindOrbClientHost& host_;
  FindOrbServiceEnv env_;
  std::atomic<bool> busy_{false};
  bool followsAppData_ = false;  // no work folder was given: the application-data folder's is used
  int nextCopy_ = 0;
};
