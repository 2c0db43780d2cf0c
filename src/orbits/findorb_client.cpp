// Running ephemeris jobs, orbit fits and precise positions through the service or the local program.
#include "orbits/findorb_client.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/file_extract.h"
#include "core/message_box.h"
#include "core/observatory_info.h"
#include "core/observatory_profiles.h"
#include "core/time_utils.h"
#include "orbits/findorb_client_host.h"
#include "orbits/findorb_requests.h"
#include "orbits/findorb_result_file.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/load_progress_sink.h"
#include "orbits/local_find_orb.h"
#include "orbits/obj_known_job.h"
#include "orbits/precise_positions_result.h"
#include "orbits/settings_find_orb.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// The queue all ephemeris jobs and fits run on, one at a time.
platform::SerialQueue& FindOrbJobQueue() {
  // Created on the first call and shared by all clients in the process. Each client's busy_
  // refuses its own second job, while this queue also puts the jobs of different clients in turn.
  static platform::SerialQueue queue;
  return queue;
}

}  // namespace

bool FindOrbPrecisePositionsAvailable() {
  // The local program needs no account; the service needs a readable one with a password that is
  // not empty. The error text is dropped, as this is only a question.
  if (IsFindOrbLocal()) return true;
  std::string username, password, error;
  return ReadFindOrbAccount(&username, &password, &error) && !password.empty();
}

// followsAppData_ must be worked out from env_ before the body fills in the folder. Members are
// initialized in the order of their declaration, so env_ has to stay declared ahead of it.
FindOrbClient::FindOrbClient(FindOrbClientHost& host, FindOrbServiceEnv env)
    : host_(host), env_(std::move(env)), followsAppData_(env_.workFolder.empty()) {
  if (followsAppData_) env_.workFolder = GetWorkFolderPath();
}

// Queued work uses this object, so it must have finished first.
FindOrbClient::~FindOrbClient() { WaitIdle(); }

// A request may ask the main thread for something (RunOnMainSync) while the main thread waits here,
// so a waiting main thread answers those hops as well as running pool work.
void FindOrbClient::WaitIdle() {
  while (busy_.load()) {
    // Synchronous calls from workers are served first, then one pending task; the thread yields
    // only when there was neither.
    if (platform::RunPendingSyncHops() == 0 && !platform::RunOnePendingTask()) std::this_thread::yield();
  }
}

std::string FindOrbClient::NumberedCopyName(int number) {
  char name[64];
  // Number 7 gives "0007-" and the observation file's name; numbers above 9999 simply get longer.
  std::snprintf(name, sizeof(name), "%04i-%s", number, kObservationsFile);
  return name;
}

void FindOrbClient::FillEphemerisJobFromObject(EPHEMERIS_JOB* job, const OBJ_KNOWN& record) {
  FillOrbitFromKnown(&job->orbit, record);
}

// The application-data folder, and so its work folder, may change while the process runs.
void FindOrbClient::RefreshWorkFolder() {
  if (followsAppData_) env_.workFolder = GetWorkFolderPath();
}

bool FindOrbClient::RunQueued(std::function<void()> work, const char* busyText) {
  bool expected = false;
  // Test and set in one atomic step, so of two callers at the same time only one gets through. The
  // other's work is dropped after the error text.
  if (!busy_.compare_exchange_strong(expected, true)) {
    env_.Error(busyText);
    return false;
  }
  // Done once busy_ is taken, when no queued job of this client can be reading the folder path.
  RefreshWorkFolder();
  FindOrbJobQueue().Async([this, work = std::move(work)] {
    work();
    // This must stay the last use of the object in the block: as soon as the flag is false,
    // WaitIdle returns and the destructor may go on.
    busy_.store(false);
  });
  return true;
}

// Runs after everything queued before it, and neither tests nor sets busy_.
void FindOrbClient::AfterQueuedJobs(std::function<void()> task) { FindOrbJobQueue().Async(std::move(task)); }

bool FindOrbClient::QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) {
  // A std::function must be copyable, which a lambda holding a unique_ptr is not, so the job moves
  // into a shared_ptr.
  std::shared_ptr<EPHEMERIS_JOB> owned(std::move(job));
  return RunQueued([this, owned] { RunEphemerisJob(*owned); }, "Processing already in progress -- please wait.");
}

bool FindOrbClient::QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) {
  // The worker takes the job over; a refused job is freed with the shared holder.
  auto holder = std::make_shared<std::unique_ptr<ORBIT_FIT_JOB>>(std::move(job));
  return RunQueued([this, holder] { RunOrbitFitJob(std::move(*holder)); },
                   "Processing already in progress -- please wait");
}

bool FindOrbClient::WriteObserverInfo(bool satellite) {
  OBSERVATORY_INFO profile;
  const std::optional<FindOrbObserverSite> site = host_.FastTrackerSite();
  // The host's site comes first. The active observatory is loaded only without one, so profile
  // stays unfilled when there is a site, and null is passed for it below.
  const bool haveProfile = site.has_value() || LoadActiveObservatory(profile, true);
  if (!haveProfile) env_.Error("Please specify Observatory information\r\nSettings->Observatory");
  const auto text = FormatObserverInfo(site, haveProfile && !site ? &profile : nullptr, satellite);
  FILE* f = text ? std::fopen(env_.WorkFile(kObserverInfoFile).c_str(), "wb") : nullptr;
  // A short write counts as failure, just like a file that could not be opened.
  const bool ok = f && std::fwrite(text->data(), 1, text->size(), f) == text->size();
  if (f) std::fclose(f);
  if (!ok) env_.Status("Unable to create file for observer info");
  return ok;
}

// jds must hold at least one time, because the first one is handed back as *firstJd.
bool FindOrbClient::WriteTimes(const std::vector<double>& jds, int* timeCount, double* firstJd) {
  if (!WriteRequestedJD(env_.WorkFile(kRequestedJdFile), jds)) {
    env_.Status("Unable to create file of requested JD");
    return false;
  }
  *timeCount = static_cast<int>(jds.size());
  *firstJd = jds.front();
  return true;
}

// The names are files in the work folder, so the caller must have written each of them before this
// call.
bool FindOrbClient::WriteContainer(int32_t kind, const std::vector<std::string>& names) {
  if (!WriteRequestContainer(env_.workFolder, static_cast<uint32_t>(kind), names)) {
    env_.Status("Unable to create concat file of requested objects");
    return false;
  }
  if (!FileExtract::CompressFile(env_.WorkFile(kRequestContainerFile))) {
    env_.Status("Unable to zip concat file of requested objects");
    return false;
  }
  return true;
}

bool FindOrbClient::PreparePhotometryRequest(const EPHEMERIS_JOB& job, int* timeCount, double* firstJd) {
  // The sets carry their own sites, so no observer information goes with them.
  if (!WritePhotometryRequest(env_.WorkFile(kPhotometryRequestFile), job.requests, timeCount, firstJd)) {
    env_.Status("Unable to create photometry request file");
    return false;
  }
  if (!WriteRequestedObjects(env_.WorkFile(kRequestedObjectsFile), {ObjectRecordFromOrbit(job.orbit)})) {
    env_.Status("Unable to create file of requested objects");
    return false;
  }
  return WriteContainer(job.kind, {kPhotometryRequestFile, kRequestedObjectsFile});
}

bool FindOrbClient::PrepareEphemerisRequest(const EPHEMERIS_JOB& job, int* timeCount, double* firstJd) {
  if (job.kind == kEphemerisPhotometry) return PreparePhotometryRequest(job, timeCount, firstJd);
  if (!WriteObserverInfo(false)) return false;
  std::vector<double> jds;
  // The times are worked out when the job runs, not when it was queued, so a dataset or planner
  // changed in between is used as it is now.
  switch (job.kind) {
    case kEphemerisDataset:
      jds = DatasetRequestJDs(host_.ImageMidTimes());
      break;
    case kEphemerisPlanner:
      // The planner's own row times take precedence; the even grid from start, end and step serves
      // only when the host has none to give.
      if (auto rows = host_.PlannerRowJDs()) {
        jds = std::move(*rows);
      } else {
        jds = PlannerRequestJDs(job.start, job.end, job.step);
      }
      break;
    case kEphemerisViewer: {
      double jd = 0;
      if (!host_.DatasetMidTimeJD(&jd)) return false;
      jds = {jd};
      break;
    }
    case kEphemerisTle:
      jds = TleRequestJDs(job.start, job.end, job.step);
      break;
    default:
      return false;
  }
  if (!WriteTimes(jds, timeCount, firstJd)) return false;
  if (!WriteRequestedObjects(env_.WorkFile(kRequestedObjectsFile), {ObjectRecordFromOrbit(job.orbit)})) {
    env_.Status("Unable to create file of requested objects");
    return false;
  }
  return WriteContainer(job.kind, {kObserverInfoFile, kRequestedJdFile, kRequestedObjectsFile});
}

bool FindOrbClient::Compute(int32_t kind, bool parallel, const FINDORB_REQUEST_INFO& info, bool* online) {
  SETTINGS_FIND_ORB settings;
  // Read anew for each computation, so a change between service and local program applies from the
  // next one.
  ReadFindOrbSettings(&settings);
  // Set before the run starts, so it is valid even when the computation fails.
  if (online) *online = settings.mode != kFindOrbModeLocal;
  if (settings.mode == kFindOrbModeLocal) {
    env_.Status("Starting computation...");
    if (!RunLocalComputation(kind, parallel)) return false;
    env_.Status("Computation completed.");
    return true;
  }
  return RunOnline(info);
}

bool FindOrbClient::RunOnline(const FINDORB_REQUEST_INFO& info) {
  // The defaults go into a copy, so env_ keeps only what it was given and they are filled in
  // afresh for each run.
  FindOrbServiceEnv serviceEnv = env_;
  FillFindOrbServiceDefaults(&serviceEnv);
  return FindOrbExchange(serviceEnv).Run(info);
}

bool FindOrbClient::RunEphemerisJob(const EPHEMERIS_JOB& job) {
  // Ephemerides, fits and precise positions use the same file names in the work folder, so the
  // lock is held from preparing the folder until the result has been dealt with.
  FindOrbWorkFolderLock lock;
  int timeCount = 0;
  double firstJd = 0;
  if (!PrepareWorkFolder() || !PrepareEphemerisRequest(job, &timeCount, &firstJd)) {
    env_.Status("Failed to create request file for single known ephemeris");
    return false;
  }
  FINDORB_REQUEST_INFO info{std::string(job.orbit.name, strnlen(job.orbit.name, sizeof(job.orbit.name))), 1,
                            timeCount, job.kind, firstJd};
  if (!Compute(job.kind, false, info)) return false;
  // The kind comes from the result file, not from the job. One that is not an ephemeris kind
  // notifies nobody, yet the job still counts as done.
  const int32_t kind = ReadResultKind(env_.WorkFile(kFindOrbResultFile));
  if (kind == kEphemerisDataset || kind == kEphemerisPlanner || kind == kEphemerisViewer || kind == kEphemerisTle ||
      kind == kEphemerisPhotometry) {
    host_.NotifyEphemerisReady(kind);
  }
  return true;
}

bool FindOrbClient::RunOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) {
  FindOrbWorkFolderLock lock;
  if (!PrepareWorkFolder()) return false;
  // A negative fileNumber means that the observations have no copy in the work folder yet;
  // otherwise the job repeats a fit on its numbered copy.
  const std::string source =
      job->fileNumber < 0 ? job->observationsPath : env_.WorkFile(NumberedCopyName(job->fileNumber));
  FINDORB_REQUEST_INFO info{"astrometry", 1, 0, kOrbitFitRequest, 0};
  std::string designation;
  double firstJd = 0;
  // A file without a readable first observation is no error here: the request keeps the name
  // "astrometry" and a first date of 0.
  if (host_.FirstObservation(source, &designation, &firstJd)) {
    info.objectName = designation;
    info.firstJd = firstJd;
  }
  if (!WriteObserverInfo(false)) return false;
  if (!WriteToggledIndices(env_.WorkFile(kToggledIndicesFile), job->useFlags)) {
    env_.Status("Unable to create file of toggle observations");
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // With fileNumber -1 and nextCopy_ at 3, the file is copied as number 3, the job remembers 3 and
  // nextCopy_ becomes 4. Fitting that job again skips this block and reuses copy 3. A failed copy
  // uses up no number.
  if (job->fileNumber < 0) {
    const int number = nextCopy_;
    fs::copy_file(job->observationsPath, env_.WorkFile(NumberedCopyName(number)), fs::copy_options::overwrite_existing,
                  ec);
    if (ec) {
      env_.Status("Unable to copy the observation file");
      return false;
    }
    job->fileNumber = number;
    ++nextCopy_;
  }
  const std::string numbered = NumberedCopyName(job->fileNumber);
  // The numbered copy goes into the container and stays for later fits, while the plain name is
  // overwritten by each fit.
  fs::copy_file(env_.WorkFile(numbered), env_.WorkFile(kObservationsFile), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    env_.Status("Unable to copy the observation file");
    return false;
  }
  if (!WriteContainer(kOrbitFitRequest, {kObserverInfoFile, kToggledIndicesFile, numbered})) return false;
  bool online = false;
  if (!Compute(kOrbitFitRequest, false, info, &online)) return false;
  if (online) env_.Status("Orbit file downloaded OK.");
  // Ownership passes to the host only after success; on every earlier return the job is freed here
  // and nothing is delivered.
  host_.DeliverOrbitFit(std::move(job));
  return true;
}

bool FindOrbClient::ComputePrecisePositions(OBJ_KNOWN_JOB& job) {
  FindOrbWorkFolderLock lock;
  // The load-progress window of the computation ends before a box tells why it stopped, so that
  // nothing shows it running while the user reads the box.
  const auto box = env_.errorBox;
  env_.errorBox = [box](const std::string& text) {
    ShowLoadProgress(false);
    if (box) {
      box(text);
    } else {
      MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    }
  };
  // Puts the former error box back on every way out of the function. Being declared after the
  // lock, it is destroyed before it, so env_ is restored while the lock is still held.
  struct RestoreBox {
    FindOrbServiceEnv& env;
    std::function<void(const std::string&)> box;
    ~RestoreBox() { env.errorBox = std::move(box); }
  } restore{env_, box};
  // Needed here because this call does not pass through RunQueued, which does it for the queued
  // jobs.
  RefreshWorkFolder();
  if (!PrepareWorkFolder()) return false;
  std::vector<FINDORB_OBJECT_RECORD> records;
  for (const OBJ_KNOWN* known : job.candidates) records.push_back(ObjectRecordFromKnown(*known));
  int timeCount = 0;
  double firstJd = 0;
  // All candidates are computed for one moment, the job's mid time, so the request has many
  // objects but a single date.
  if (!WriteObserverInfo(false) || !WriteTimes({job.mid_time_jd}, &timeCount, &firstJd)) return false;
  if (!WriteRequestedObjects(env_.WorkFile(kRequestedObjectsFile), records)) {
    env_.Status("Unable to create file of requested objects");
    return false;
  }
  if (!WriteContainer(job.request_kind, {kObserverInfoFile, kRequestedJdFile, kRequestedObjectsFile})) return false;
  const FINDORB_REQUEST_INFO info{"multiple", static_cast<int>(records.size()), 1, job.request_kind, job.mid_time_jd};
  if (!Compute(job.request_kind, true, info)) return false;
  // Loaded while the lock is still held, since the next computation writes the same result file.
  if (!LoadPrecisePositions(env_.WorkFile(kFindOrbResultFile), &job)) {
    env_.Status("Failed to load positions file.");
    return false;
  }
  env_.Status("Precise positions loaded OK.");
  return true;
}
