// The single-image exchange with the remote solve service.
#include "astrometry/plate_solve_client.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "astrometry/solve_reply.h"
#include "astrometry/solve_upload_body.h"
#include "astrometry/work_image.h"
#include "astrometry/xy_list_file.h"
#include "astrometry/xy_list_generator.h"
#include "core/form_field.h"
#include "core/https_transfers.h"
#include "image/fits_file_info.h"
#include "image/fits_header.h"
#include "image/wcs_keywords.h"
#include "platform/machine.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace {

// Carries one image through the remote solve service by way of files in the work folder.
// Submitting loads the image, extracts its star list and posts it; the service's reply is saved to
// a file. The polling phases and the solution download take their two ids from that reply file, so
// an upload must have succeeded first. One polling loop serves the queue, solve and verification
// phases, each giving it a request that turns a numeric answer into a step. The downloaded
// solution is finally merged into the image's own header.
std::string ClientPrintf(const char* format, auto... args) {
  char buffer[512];
  // Text beyond 511 characters is cut off, so only short status lines and form values belong here.
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return buffer;
}

// "Linux.<major>.<minor>.<patch>" of the running kernel.
std::string OsInfo() {
  // Parts the release string doesn't supply stay 0: "6.8.0-45-generic" gives 6, 8, 0, while
  // "6.1-rc3" gives 6, 1, 0. A failed uname gives "Linux.0.0.0".
  int v[3] = {0, 0, 0};
  utsname u{};
  if (uname(&u) == 0) std::sscanf(u.release, "%d.%d.%d", &v[0], &v[1], &v[2]);
  return ClientPrintf("Linux.%i.%i.%i", v[0], v[1], v[2]);
}

unsigned long long PhysicalMemoryKiB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes, so 4194304 units of 4096 bytes make 16777216 KiB. The
  // cast comes first to keep the product in 64 bits.
  return static_cast<unsigned long long>(info.totalram) * info.mem_unit / 1024;
}

// One polling round's outcome.
struct PollStep {
  // Ends the phase when true; ok is read only then, so steps that wait leave it false.
  bool final;
  bool ok;
  std::string message;
};

// Status lines of one phase, for its start, its time limit and an abort.
struct PhaseTexts {
  const char* checking;
  const char* expired;
  const char* aborted;
};

// The shared schedule of the three polling phases.
bool Poll(const PlateSolveEnv& env, const PhaseTexts& texts, const std::function<PollStep()>& request) {
  // The limit runs from here, so it covers the waits and the time spent inside requests. With
  // instant requests the rounds fall at 3, 9, 15 and so on up to 117 s; the check at 123 s ends
  // the phase after 20 requests.
  const double start = env.Now();
  if (env.IsAbortRequested()) {
    env.Status(texts.aborted);
    return false;
  }
  env.Status(texts.checking);
  env.Sleep(kPollFirstWait);
  for (;;) {
    // Tested before the request, so a round begun within the limit may still finish after it and
    // deliver its result.
    if (env.Now() - start > kPollLimit) {
      env.Status(texts.expired);
      return false;
    }
    const PollStep step = request();
    env.Status(step.message);
    // A final answer is taken before the abort request is looked at, so a result that has just
    // arrived isn't thrown away. An abort raised during a wait takes effect after the next
    // request, unless that one is final.
    if (step.final) return step.ok;
    if (env.IsAbortRequested()) {
      env.Status(texts.aborted);
      return false;
    }
    env.Sleep(kPollInterval);
  }
}

std::string IdPath(const char* prefix, const std::string& id1, const std::string& id2, const char* suffix) {
  // Ids "12" and "34" with the prefix "/plate_solve_queue/" and no suffix give
  // "/plate_solve_queue/12-34".
  return std::string(prefix) + id1 + "-" + id2 + suffix;
}

}  // namespace

void PlateSolveClient::CreateWorkFolder() const {
  std::error_code ec;
  // The error code overload keeps a file system failure from throwing. The result isn't reported
  // here; a missing folder shows when a later step writes its file.
  std::filesystem::create_directories(env_.workFolder, ec);
}

void PlateSolveClient::DeleteWorkFolder() const {
  std::error_code ec;
  // Takes the upload reply and the solution file along, so call it only once polling and applying
  // are over.
  std::filesystem::remove_all(env_.workFolder, ec);
}

bool PlateSolveClient::SubmitImage(const SOLVE_SUBMIT& s, SOLVE_IMAGE_INFO* info) const {
  *info = {};
  env_.Status("Starting plate solve.");
  env_.Status(ClientPrintf("Use Expected=[%i]", s.useExpected ? 1 : 0));
  if (s.useExpected) {
    env_.Status(ClientPrintf(" Expected RA=[%9.5f] deg", s.expectedRa));
    env_.Status(ClientPrintf(" Expected DE=[%9.5f] deg", s.expectedDec));
    env_.Status(ClientPrintf(" Sch. Radius=[%9.5f] deg", s.searchRadius));
  }
  env_.Status("Loading image for source extraction...");
  // Also fills imageCount, which goes to the service with the upload.
  auto work = LoadImgAtIndex(env_, s.referenceIndex, &info->imageCount, true);
  if (!work) {
    env_.Status("Could not load image.");
    return false;
  }
  // These values must be copied now: the image is released before the upload that sends them.
  info->obsTime = work->image.GetObsTime();
  info->exposure = work->image.GetExposure();
  info->width = work->image.GetWidth();
  info->height = work->image.GetHeight();
  env_.Status("Generating XY list...");
  env_.Status(s.mode == kExtractionStandard ? "Using default star extraction." : "Using extended star extraction.");
  const std::string listPath = env_.WorkFile(kXYListFile);
  int sources = 0;
  const bool written =
      GenerateXYList(env_, &work->image, listPath, s.downsample, s.mode, true, &sources, kXYListRowLimitSingle);
  // Frees the pixel data before the upload, which needs only the list file. It stands ahead of the
  // check so that the failure path frees it too.
  work.reset();
  if (!written) {
    env_.Status("Failed to generate XY list.");
    return false;
  }
  env_.Status("XY list generated OK");
  env_.Status("Uploading XY list...");
  if (!UploadXYList(listPath, s, *info)) {
    env_.Status("Upload failed.");
    return false;
  }
  return true;
}

std::string PlateSolveClient::FormatContentFromFile(const std::string& listPath, const SOLVE_SUBMIT& s,
                                                    const SOLVE_IMAGE_INFO& info) const {
  std::string bytes, error;
  // An empty result is the failure signal that UploadXYList tests for; the reason has already gone
  // to the status log.
  if (!ReadUploadFile(listPath.c_str(), kMaxSingleUploadBytes, "FormatContentFromFile", bytes, error)) {
    env_.Status(error);
    return {};
  }
  // The packed fields are numbers joined by "x" and read by position, so their order and count
  // must stay. With the default submit values svr_info is
  // "4x0x0.000000x0.000000x15.000000x0.200000x10.000000"; an exposure of 30 with 5 images of 4096
  // by 4096 and no time gives img_info "0.000000x30.000000x5x4096x4096".
  return BuildSolveUploadBody(
      bytes, {{"username", env_.username},
              {"password", env_.password},
              {"os_info", OsInfo()},
              {"num_procs", ClientPrintf("%i", env_.processorCount)},
              {"physical_mem", ClientPrintf("%llu", PhysicalMemoryKiB())},
              {"path_app_data", "not_used"},
              {"norvex_version", ClientPrintf("%i", env_.programVersion)},
              {"obs_code", env_.observatoryCode},
              {"img_info", ClientPrintf("%fx%fx%ix%ix%i", info.obsTime, info.exposure, info.imageCount, info.width,
                                  info.height)},
              {"svr_info", ClientPrintf("%ix%ix%fx%fx%fx%fx%f", s.downsample, s.useExpected ? 1 : 0, s.expectedRa,
                                  s.expectedDec, s.searchRadius, s.scaleLower, s.scaleUpper)},
              {"want_batch", ClientPrintf("%ix%ix%ix%ix%i", s.solveAll ? 1 : 0, 0, 0, 0, 0)}});
}

bool PlateSolveClient::UploadXYList(const std::string& listPath, const SOLVE_SUBMIT& s,
                                    const SOLVE_IMAGE_INFO& info) const {
  const std::string body = FormatContentFromFile(listPath, s, info);
  if (body.empty()) {
    env_.Status("Unable to generate request");
    return false;
  }
  env_.Status("Beginning upload...");
  // PostBody has already reported the transfer error when this returns false.
  if (!PostBody("/upload.php", body)) return false;
  env_.Status("Upload complete");
  return true;
}

bool PlateSolveClient::PostBody(const std::string& path, const std::string& body) const {
  char errText[kHttpErrorTextSize] = {};
  // Later phases read their ids from this file, so a second post redirects them to the new job.
  const std::string reply = env_.WorkFile(kUploadReplyFile);
  // The POST operations put the "/" between host and path themselves.
  const std::string relative = path.starts_with('/') ? path.substr(1) : path;
  if (!HttpPostMultipart(env_.host.c_str(), 0, relative.c_str(), body.data(), static_cast<int>(body.size()),
                         kMultipartBoundary, reply.c_str(), errText)) {
    env_.Status(errText);
    return false;
  }
  return true;
}

int PlateSolveClient::DownloadFile(const std::string& path, const std::string& localFile) const {
  int status = 0;
  char errText[kHttpErrorTextSize] = {};
  // Unlike the POST, the GET takes the path with its leading slash.
  const bool ok = HttpDownload(env_.host.c_str(), 0, path.c_str(), localFile.c_str(), &status, errText);
  if (ok) return 0;
  // 404 gets its own result because callers polling for a file read it as "not there yet" rather
  // than as a failure.
  if (status == 404) return 2;
  // The service delivered the file, so the failure lies in storing it locally.
  if (status == 200) {
    env_.Status("DownloadFile: Could not open file for writing");
    return -1;
  }
  env_.Status(ClientPrintf("(2) HTTP response '%i' returned for '%s' (response should be or 404 or 200)", status,
                     env_.host.c_str()));
  return -1;
}

int PlateSolveClient::QueryQueue(const std::string& id1, const std::string& id2, bool batch) const {
  const std::string local = env_.WorkFile(kQueueFile);
  const int r = DownloadFile(IdPath(batch ? "/plate_solve_queue_batch/" : "/plate_solve_queue/", id1, id2, ""), local);
  // The 2 for a 404 can't be passed on, since a positive queue value means that many requests are
  // still ahead. It becomes -2, which CheckQueueStatus treats as a reason to keep waiting.
  if (r == 2) return -2;
  if (r != 0) return -1;
  return CheckQueueFile(env_, local);
}

int PlateSolveClient::QueryDone(const std::string& id1, const std::string& id2, bool batch) const {
  const std::string local = env_.WorkFile(kDoneFile);
  const std::string path = batch ? IdPath("/plate_solve_results_batch/", id1, id2, "/done_combined_solution.txt")
                                 : IdPath("/plate_solve_results/", id1, id2, "/done.txt");
  const int r = DownloadFile(path, local);
  // Passes on 2 for a result that isn't there yet and -1 for a failure; the file is parsed only
  // after a successful download.
  if (r != 0) return r;
  return CheckDoneFile(env_, local);
}

int PlateSolveClient::QueryVerification(const std::string& id1, const std::string& id2) const {
  const int r = DownloadFile(IdPath("/plate_solve_results/", id1, id2, "/my3.solved"), env_.WorkFile(kVerifyFile));
  // The file's presence is the whole answer, its content isn't read. Success is turned from 0 into
  // 1, while 2 and -1 pass through.
  return r == 0 ? 1 : r;
}

bool PlateSolveClient::CheckQueueStatus(bool batch) const {
  std::string id1, id2;
  // Without the ids there is nothing to ask for, so the phase fails before its first wait.
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) return false;
  return Poll(env_,
              {"CheckQueueStatus: Checking queue status...", "CheckQueueStatus: Local wait time expired; no solution",
               "CheckQueueStatus: Received abort request."},
              [&]() -> PollStep {
                const int v = QueryQueue(id1, id2, batch);
                switch (v) {
                  // An empty queue ends this phase only; whether a solution exists is for
                  // CheckSolveStatus to find out.
                  case 0: return {true, true, "CheckQueueStatus: Solving has now started."};
                  case -1: return {true, false, "CheckQueueStatus: Unable to check queue status"};
                  case -3: return {true, false, "CheckQueueStatus: Blacklisted."};
                  case -4: return {true, false, "CheckQueueStatus: Too many requests in the past 1 min."};
                  case -5: return {true, false, "CheckQueueStatus: Too many requests in the past 15 min."};
                  case -6: return {true, false, "CheckQueueStatus: Too many requests in the past 1 hour."};
                  default:
                    // Positive values are the number of requests ahead. The other values that get
                    // here, such as -2 for a 404, also keep the loop going until the time limit.
                    if (v > 0) return {false, false, ClientPrintf("Waiting on %i request(s) to complete...", v)};
                    return {false, false, "CheckQueueStatus: Waiting for queue status..."};
                }
              });
}

bool PlateSolveClient::CheckSolveStatus() const {
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) return false;
  return Poll(env_,
              {"CheckSolveStatus: Checking solve status...", "CheckSolveStatus: Local wait time expired; no solution",
               "CheckSolveStatus: Received abort request."},
              [&]() -> PollStep {
                // Asks for the single-image result. Here 0 is a finished solve without a solution,
                // whereas in the queue phase 0 means success.
                switch (QueryDone(id1, id2, false)) {
                  case 1: return {true, true, "CheckSolveStatus: A solution has been found"};
                  case 0: return {true, false, "CheckSolveStatus: No solution found"};
                  case 2: return {false, false, "CheckSolveStatus: Solving still in progress..."};
                  default: return {true, false, "CheckSolveStatus: Unable to check solution status"};
                }
              });
}

bool PlateSolveClient::CheckVerification() const {
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) return false;
  return Poll(env_,
              {"Checking verification status...", "Local wait time expired; no solution", "Received abort request."},
              [&]() -> PollStep {
                // There is no answer for a rejected solution: a missing file counts as still in
                // progress until the time limit ends the phase.
                switch (QueryVerification(id1, id2)) {
                  case 1: return {true, true, "Verification OK"};
                  case 2: return {false, false, "Verification still in progress..."};
                  default: return {true, false, "Unable to check verification status"};
                }
              });
}

bool PlateSolveClient::RetrieveSolution(std::string* outId2) const {
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) {
    env_.Status("RetrieveSolution: Unable to read response file");
    return false;
  }
  // Set before the download, so the caller has the id even if the transfer then fails.
  if (outId2) *outId2 = id2;
  env_.Status("Downloading solution file...");
  int status = 0;
  char errText[kHttpErrorTextSize] = {};
  const std::string path = IdPath("/plate_solve_results/", id1, id2, "/my3.wcs");
  const std::string local = env_.WorkFile(kSolutionFile);
  // Calls the transfer directly rather than through DownloadFile: at this stage a 404 is a plain
  // failure, and the transfer's own error text gets logged.
  if (!HttpDownload(env_.host.c_str(), 0, path.c_str(), local.c_str(), &status, errText)) {
    env_.Status(errText);
    env_.Status("RetrieveSolution: Unable to download solution file");
    return false;
  }
  env_.Status("Solution file downloaded OK");
  return true;
}

bool PlateSolveClient::ApplySolutionToImage(int index, bool isReference, double* pixelScale) const {
  std::string path;
  if (!env_.ImagePath(index, &path)) return false;
  const bool ok = ApplySolution(env_, path, env_.WorkFile(kSolutionFile), nullptr, 0, isReference);
  // The scale is computed from the file just rewritten. It stays 0 when the solution can't be
  // loaded back, and is left untouched when applying failed; the return value tells only about the
  // applying.
  if (ok && pixelScale) {
    *pixelScale = 0;
    CImgData image;
    int bitpix = 0, width = 0, height = 0;
    ReadFITSDimensions(path, &bitpix, &width, &height);
    image.SetSize(width, height);
    if (image.LoadWCS(path, true, true)) {
      image.SetWCSValid(true);
      *pixelScale = image.ComputePixelScale();
    }
  }
  return ok;
}

bool ApplySolution(const PlateSolveEnv& env, const std::string& imagePath, const std::string& solutionPath,
                   const char* bytes, long length, bool isReference) {
  CFITSHeader solution;
  // Bytes in memory take precedence; the path is used only when length is 0 or less.
  const bool solutionRead = length > 0 ? solution.ParseFromMemory(bytes, static_cast<size_t>(length))
                                       : solution.ReadFile(solutionPath, false);
  if (!solutionRead) {
    env.Status("ApplySolution: Unable to read source FITS header");
    return false;
  }
  CFITSHeader header;
  // Both headers are read before anything is changed, so a failure up to here leaves the image
  // file as it was.
  if (!header.ReadFile(imagePath, false)) {
    env.Status("ApplySolution: Unable to read destination FITS header");
    return false;
  }
  // Removal must come before the copy. Otherwise a card that only the previous solution had would
  // stay and mix with the new ones.
  RemoveWcsKeywords(&header);
  CopyWcsKeywords(&header, solution);
  // Written in both cases, so an image that was the reference before loses its "T" when solved
  // again as an ordinary one.
  header.SetString("T_IS_REF", isReference ? "T" : "F");
  if (!header.WriteIntoFile(imagePath)) {
    env.Status("ApplySolution: Unable to open file for writing");
    return false;
  }
  return true;
}
