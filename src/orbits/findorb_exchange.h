// The exchange with the orbit computation service: the header form sent with every request, the
// upload of the compressed request container, the polling of the queue and the done file, and the
// download and unpacking of the result file. Every step reports time-stamped status lines. The
// transfers are synchronous HTTPS calls that block the calling worker thread.
#pragma once

#include <functional>
#include <string>

#include "core/form_field.h"

constexpr const char* kFindOrbHostVariable = "NORVEX_FINDORB_HOST";
constexpr const char* kFindOrbBuiltInHost = "compute.norvex.example";
constexpr const char* kFindOrbAccountFile = "findorb_service_account";
constexpr int kFindOrbProgramVersion = 13890;
constexpr int kFindOrbMaxUploadBytes = 8388608;
// The request kind of satellite work, which only the service computes.
constexpr int kFindOrbSatelliteKind = 700;

// Work-folder files of the exchange.
constexpr const char* kFindOrbRequestGz = "online_findorb_request.dat.gz";
constexpr const char* kFindOrbResponseFile = "online_findorb_response.dat";
constexpr const char* kFindOrbQueueFile = "online_findorb_queue.dat";
constexpr const char* kFindOrbDoneFile = "online_findorb_done_file.txt";
constexpr const char* kFindOrbResultGz = "online_findorb_result.dat.gz";

// Polling: the first fetch after half a second, then every 2 seconds, for at most 30 seconds.
constexpr double kFindOrbPollFirst = 0.5;
constexpr double kFindOrbPollInterval = 2;
constexpr double kFindOrbPollLimit = 30;

// What the exchange needs of the program around it. Empty functions take the real ones.
struct FindOrbServiceEnv {
  std::function<void(const std::string&)> status;    // default: AddStatus with a time stamp
  std::function<void(const std::string&)> errorBox;  // default: MessageBox "Error", style 101
  std::function<double()> now;                       // seconds; default: a monotonic clock
  std::function<void(double)> sleep;                 // default: a real wait
  std::string host;  // "name[:port]", reached over https
  std::string username;
  std::string password;
  std::string workFolder;
  std::string observatoryCode = "none";
  double observatoryLat = 0, observatoryLon = 0;  // signed: south and west negative
  int processorCount = 0;
  unsigned long long physicalMemoryKiB = 0;

  void Status(const std::string& text) const;
  void Error(const std::string& text) const;
  double Now() const;
  void Sleep(double seconds) const;
  std::string WorkFile(const std::string& name) const { return workFolder + "/" + name; }
};

// The values of one request besides the fixed ones.
struct FINDORB_REQUEST_INFO {
  std::string objectName;
  int objectCount = 0;
  int timeCount = 0;
  int kind = 0;
  double firstJd = 0;  // sent as seconds since 1970
};

// Fills what the environment leaves empty: the host setting, the account (from the owner-only
// account file), the work folder, processor count, memory and the active observatory.
void FillFindOrbServiceDefaults(FindOrbServiceEnv* env);
// Reads and writes <app data>/findorb_service_account (user-name line, password line, mode 0600).
bool ReadFindOrbAccount(std::string* username, std::string* password, std::string* error);
bool WriteFindOrbAccount(const std::string& username, const std::string& password, std::string* error);
// The settings window's account fields into the file (UpdateServiceAccountFile).
bool UpdateFindOrbAccount(const std::string& username, const std::string& password, std::string* error);

class FindOrbExchange {
 public:
  explicit FindOrbExchange(const FindOrbServiceEnv& env) : env_(env) {}

  // The header form in the service's order.
  FormFieldList BuildOrbitRequestHeader(const FINDORB_REQUEST_INFO& info) const;
  bool UploadOrbitRequest(const FINDORB_REQUEST_INFO& info) const;
  bool CheckQueueStatus() const;
  bool CheckSolveStatus() const;
  bool RetrieveSolution() const;
  bool ExtractOrbitResult() const;
  // The whole run: upload, queue, solve, download and unpacking, stopping at the first failure.
  bool Run(const FINDORB_REQUEST_INFO& info) const;

  // "/<prefix><id>-<key><suffix>" with id and key percent-encoded.
  static std::string RequestPath(const std::string& prefix, const std::string& id, const std::string& key,
                                 const std::string& suffix);

 private:
  // The request id and key of the upload reply; false with a status line (and, when the service
  // answered something else than a receipt, the user's message kept).
  bool LoadResponse(std::string* id, std::string* key) const;
  // 0 fetched, 2 not there yet (404), -1 other failure (its user's message kept, naming step).
  int Fetch(const std::string& path, const std::string& file, const std::string& step) const;
  // Keeps the user's message of a failure of the service itself: the first one of a run counts.
  void KeepFailure(const std::string& what) const;

  const FindOrbServiceEnv& env_;
  mutable int kind_ = 0;         // request kind of the run: satellite work has no local program
  mutable std::string failure_;  // the user's message of the run's failure, when the service failed
};

// The user's message when the computation service at `host` failed a request of `kind`: the
// service, the host, what happened and what to do (the host setting, or the local program).
std::string FindOrbServiceFailureText(const std::string& host, int kind, const std::string& what);
