// The online run of orbit computations against the computation service.
#include "orbits/findorb_exchange.h"

#include <sys/sysinfo.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "astrometry/plate_solve_env.h"
#include "astrometry/solve_reply.h"
#include "core/app_data_paths.h"
#include "core/file_extract.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/observatory_profiles.h"
#include "core/service_account_file.h"
#include "core/service_failure_text.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "orbits/findorb_work_folder.h"
#include "platform/http.h"
#include "platform/machine.h"

namespace {

std::string FindOrbAccountPath() { return GetAppDataDir() + "/" + kFindOrbAccountFile; }

unsigned long long FindOrbPhysicalMemoryKiB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<unsigned long long>(info.totalram) * info.mem_unit / 1024;
}

// The reply readers shared with the solve service report through a solve environment.
PlateSolveEnv ReplyEnvFor(const FindOrbServiceEnv& env) {
  PlateSolveEnv reply;
  reply.status = [&env](const std::string& text) { env.Status(text); };
  return reply;
}

}  // namespace

std::string FindOrbServiceFailureText(const std::string& host, int kind, const std::string& what) {
  OutsideService service{"The orbit computation service", host, kFindOrbHostVariable, ""};
  if (kind != kFindOrbSatelliteKind) service.alternative = "choose the local Find_Orb program in Settings->Find_Orb";
  return ServiceFailureText(service, what);
}

void FindOrbServiceEnv::Status(const std::string& text) const {
  if (status) {
    status(text);
  } else {
    AddStatus0(text, true);
  }
}

void FindOrbServiceEnv::Error(const std::string& text) const {
  if (errorBox) {
    errorBox(text);
  } else {
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
  }
}

double FindOrbServiceEnv::Now() const {
  if (now) return now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FindOrbServiceEnv::Sleep(double seconds) const {
  if (sleep) {
    sleep(seconds);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

bool ReadFindOrbAccount(std::string* username, std::string* password, std::string* error) {
  SERVICE_ACCOUNT account;
  if (!ReadServiceAccountFile(FindOrbAccountPath(), "computation service", &account, error)) return false;
  *username = std::move(account.username);
  *password = std::move(account.password);
  return true;
}

bool WriteFindOrbAccount(const std::string& username, const std::string& password, std::string* error) {
  return WriteServiceAccountFile(FindOrbAccountPath(), SERVICE_ACCOUNT{username, password}, error);
}

bool UpdateFindOrbAccount(const std::string& username, const std::string& password, std::string* error) {
  return UpdateServiceAccountFile(FindOrbAccountPath(), "computation service", username, password, error);
}

void FillFindOrbServiceDefaults(FindOrbServiceEnv* env) {
  if (env->host.empty()) env->host = ServiceHost(kFindOrbHostVariable, kFindOrbBuiltInHost);
  if (env->username.empty()) {
    std::string error;
    ReadFindOrbAccount(&env->username, &env->password, &error);
  }
  if (env->workFolder.empty()) env->workFolder = GetWorkFolderPath();
  if (env->processorCount <= 0) env->processorCount = platform::ProcessorCount();
  if (env->physicalMemoryKiB == 0) env->physicalMemoryKiB = FindOrbPhysicalMemoryKiB();
  GetActiveObservatoryCode(env->observatoryCode);
  OBSERVATORY_INFO info;
  if (LoadActiveObservatory(info, true)) {
    env->observatoryLat = info.state_lat_north == 1 ? -info.latitude : info.latitude;
    env->observatoryLon = info.state_lon_east == 1 ? -info.longitude : info.longitude;
  }
}

std::string FindOrbExchange::RequestPath(const std::string& prefix, const std::string& id, const std::string& key,
                                         const std::string& suffix) {
  return prefix + platform::UrlEncode(id) + "-" + platform::UrlEncode(key) + suffix;
}

FormFieldList FindOrbExchange::BuildOrbitRequestHeader(const FINDORB_REQUEST_INFO& info) const {
  FormFieldList fields;
  double firstUnix = 0;
  JDToUnixTime(&firstUnix, info.firstJd);
  AddFormFieldText(fields, "username", env_.username.c_str());
  AddFormFieldText(fields, "password", env_.password.c_str());
  AddFormFieldText(fields, "os_name", "Linux");
  AddFormFieldInt(fields, "num_procs", env_.processorCount);
  AddFormFieldInt(fields, "physical_mem", static_cast<int>(env_.physicalMemoryKiB));
  AddFormFieldInt(fields, "norvex_version", kFindOrbProgramVersion);
  AddFormFieldText(fields, "obs_code", env_.observatoryCode.c_str());
  AddFormFieldReal(fields, "obs_lat", env_.observatoryLat);
  AddFormFieldReal(fields, "obs_lon", env_.observatoryLon);
  AddFormFieldText(fields, "obj_name", info.objectName.c_str());
  AddFormFieldInt(fields, "num_objs", info.objectCount);
  AddFormFieldInt(fields, "num_jd", info.timeCount);
  AddFormFieldReal(fields, "first_jd", firstUnix);
  AddFormFieldInt(fields, "req_type", info.kind);
  return fields;
}

bool FindOrbExchange::UploadOrbitRequest(const FINDORB_REQUEST_INFO& info) const {
  // The account is a setting without a built-in value: without it nothing is sent.
  const char* missing = env_.username.empty() ? "user name" : env_.password.empty() ? "password" : nullptr;
  if (missing) {
    // A user's request must say why it did not start, not only in the status log.
    const std::string why = std::string("The computation service's ") + missing + " is not set";
    env_.Status(why + " (" + kFindOrbAccountFile + " in the application-data folder)");
    env_.Error(why + ".\r\nEnter it in Settings->Find_Orb.");
    return false;
  }
  kind_ = info.kind;
  FormFieldList fields = BuildOrbitRequestHeader(info);
  char errText[kHttpErrorTextSize] = {};
  const std::string request = env_.WorkFile(kFindOrbRequestGz);
  const std::string reply = env_.WorkFile(kFindOrbResponseFile);
  int status = 0;
  std::string reason;
  const bool ok = HttpPostFileMultipart(env_.host.c_str(), 0, "upload_request_findorb.php", request.c_str(),
                                        kFindOrbMaxUploadBytes, reply.c_str(), fields, errText, &status, &reason);
  FreeFormFields(fields);
  if (!ok) {
    // A transfer that went out and failed is the service's failure; anything else (the request
    // file, the reply file) is told in the transfer's own words.
    const bool sent = status != 0 || !reason.empty();
    env_.Error(sent ? FindOrbServiceFailureText(env_.host, kind_, TransferFailureWhat("the upload", status, reason))
                    : std::string(errText));
    return false;
  }
  return true;
}

void FindOrbExchange::KeepFailure(const std::string& what) const {
  if (failure_.empty()) failure_ = FindOrbServiceFailureText(env_.host, kind_, what);
}

bool FindOrbExchange::LoadResponse(std::string* id, std::string* key) const {
  const std::string path = env_.WorkFile(kFindOrbResponseFile);
  if (LoadResponseFile(ReplyEnvFor(env_), path, id, key)) return true;
  const auto line = ReadFirstLine(path, 80);
  KeepFailure("answered the upload with something other than a request receipt (first line: \"" +
              line.value_or("") + "\")");
  return false;
}

int FindOrbExchange::Fetch(const std::string& path, const std::string& file, const std::string& step) const {
  int status = 0;
  char errText[kHttpErrorTextSize] = {};
  std::string reason;
  // The path is encoded already: id and key went in as single encoded segments.
  if (HttpDownloadToFile(env_.host.c_str(), 0, path.c_str(), env_.WorkFile(file).c_str(), &status, errText, nullptr,
                         true, &reason)) {
    return 0;
  }
  if (status == 404) return 2;
  KeepFailure(TransferFailureWhat(step, status, reason));
  return -1;
}

bool FindOrbExchange::CheckQueueStatus() const {
  std::string id, key;
  if (!LoadResponse(&id, &key)) return false;
  env_.Status("CheckQueueStatus: Checking queue status...");
  const double start = env_.Now();
  for (bool first = true;; first = false) {
    env_.Sleep(first ? kFindOrbPollFirst : kFindOrbPollInterval);
    if (env_.Now() - start > kFindOrbPollLimit) {
      env_.Status("CheckQueueStatus: Local wait time expired; no solution");
      KeepFailure("did not start the request within 30 seconds");
      return false;
    }
    const int fetched = Fetch(RequestPath("/solve_findorb_queue/", id, key, ""), kFindOrbQueueFile, "the queue check");
    if (fetched == 2) {
      env_.Status("CheckQueueStatus: Waiting for queue status...");
      continue;
    }
    if (fetched != 0) {
      env_.Status("CheckQueueStatus: Unable to check queue status");
      return false;
    }
    const int code = CheckQueueFile(ReplyEnvFor(env_), env_.WorkFile(kFindOrbQueueFile));
    char line[160];
    switch (code) {
      case 0:
        env_.Status("CheckQueueStatus: Solving has now started.");
        return true;
      case -3:
        env_.Status("CheckQueueStatus: Blacklisted.");
        return false;
      case -4:
        env_.Status("CheckQueueStatus: Too many requests in the past 1 min.");
        return false;
      case -5:
        env_.Status("CheckQueueStatus: Too many requests in the past 15 min.");
        return false;
      case -6:
        env_.Status("CheckQueueStatus: Too many requests in the past 1 hour.");
        return false;
      default:
        if (code > 0) {
          std::snprintf(line, sizeof(line), "Waiting on %i request(s) to complete...", code);
          env_.Status(line);
          continue;
        }
        std::snprintf(line, sizeof(line), "CheckQueueStatus: Received unrecognized queue code: [%i]", code);
        env_.Status(line);
        return false;
    }
  }
}

bool FindOrbExchange::CheckSolveStatus() const {
  std::string id, key;
  if (!LoadResponse(&id, &key)) return false;
  env_.Status("CheckSolveStatus: Checking solve status...");
  const double start = env_.Now();
  for (bool first = true;; first = false) {
    env_.Sleep(first ? kFindOrbPollFirst : kFindOrbPollInterval);
    if (env_.Now() - start > kFindOrbPollLimit) {
      env_.Status("CheckSolveStatus: Local wait time expired; no solution");
      KeepFailure("did not finish the request within 30 seconds");
      return false;
    }
    const int fetched = Fetch(RequestPath("/solve_findorb_results/", id, key, "/done_combined_solution.txt"),
                              kFindOrbDoneFile, "the solve check");
    if (fetched == 2) {
      env_.Status("CheckSolveStatus: Solving still in progress...");
      continue;
    }
    if (fetched != 0) {
      env_.Status("CheckSolveStatus: Unable to check solution status");
      return false;
    }
    const int done = CheckDoneFile(ReplyEnvFor(env_), env_.WorkFile(kFindOrbDoneFile));
    if (done == 1) {
      env_.Status("CheckSolveStatus: A solution has been found");
      return true;
    }
    env_.Status(done == 0 ? "CheckSolveStatus: No solution found" : "CheckSolveStatus: Unrecognized result code.");
    return false;
  }
}

bool FindOrbExchange::RetrieveSolution() const {
  std::string id, key;
  if (!LoadResponse(&id, &key)) return false;
  env_.Status("Downloading solution file...");
  const int fetched = Fetch(RequestPath("/solve_findorb_results/", id, key, "/combined_output.dat.gz"),
                            kFindOrbResultGz, "the result download");
  // The done file said the result is there, so a missing one is a failure too.
  if (fetched == 2) KeepFailure(TransferFailureWhat("the result download", 404, ""));
  if (fetched != 0) {
    env_.Status("RetrieveSolution: Unable to download solution file");
    return false;
  }
  env_.Status("Solution file downloaded OK");
  return true;
}

bool FindOrbExchange::ExtractOrbitResult() const {
  std::string error;
  if (FileExtract::ExtractFile(env_.WorkFile(kFindOrbResultGz), &error)) return true;
  KeepFailure("sent a result file that does not unpack (" + error + ")");
  return false;
}

bool FindOrbExchange::Run(const FINDORB_REQUEST_INFO& info) const {
  failure_.clear();
  kind_ = info.kind;
  env_.Status("Uploading request...");
  if (!UploadOrbitRequest(info)) {
    env_.Status("Failed to upload request file");
    return false;
  }
  env_.Status("Upload OK.");
  env_.Status("Checking for response...");
  const char* failed = !CheckQueueStatus()     ? "CheckQueueStatus failed."
                       : !CheckSolveStatus()   ? "CheckSolveStatus failed."
                       : !RetrieveSolution()   ? "RetrieveSolution failed."
                       : !ExtractOrbitResult() ? "Failed to extract solution file."
                                               : nullptr;
  if (failed == nullptr) return true;
  env_.Status(failed);
  // The service's own verdicts (no solution, too many requests) stay in the status log; a service
  // that did not answer, or answered nonsense, is told to the user who waits for the result.
  if (!failure_.empty()) env_.Error(failure_);
  return false;
}
