// The downloader of published observations.
#include "orbits/existing_observations.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/app_data_paths.h"
#include "core/debug_log.h"
#include "core/file_utils.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "orbits/existing_observations_host.h"
#include "orbits/findorb_exchange.h"
#include "orbits/neocp_pages.h"
#include "platform/main_thread.h"

namespace {

// Fetches published observations by recipe. BeginDownload runs RunDownload on a worker, which goes
// through FetchRecipeAndDownload (get the recipe and fill it with the object name) to DownloadObs
// (send its requests in turn), and the last reply is copied over the one result file. The name
// travels along this path by reference, because an identifier found in a reply can replace it and
// start the recipe over. Downloads hold m_filesMutex while they work on the shared files in the
// application-data folder. The busy flag is separate: it refuses a second BeginDownload until the
// end of the first has reached the main thread.
constexpr int ExistingkHttpsPort = 443;
// Every entry of the recently-confirmed page counts for the renaming check.
constexpr int ExistingkRenamingAgeLimitYears = 1000;

std::string ExistingAppDataFile(const std::string& name) { return GetAppDataDir() + "/" + name; }

std::string ExistingRecipeName(bool neocp) {
  return neocp ? "recipe_download_obs_neocp.txt" : "recipe_download_obs_regular2.txt";
}

// Step 3 of a NEOCP run gives "response_mpc_neocp_step003.txt". The names depend on the step
// alone, so the next run of the same sort overwrites these replies.
std::string ExistingStepReplyName(bool neocp, int step) {
  char name[64];
  std::snprintf(name, sizeof name, neocp ? "response_mpc_neocp_step%03i.txt" : "response_mpc_regular_step%03i.txt",
                step);
  return name;
}

}  // namespace

ExistingObservationsHosts ExistingObservationsHostSettings() {
  return {ServiceHost(kFindOrbHostVariable, kFindOrbBuiltInHost), ServiceHost(kMpcWebHostVariable, kMpcWebBuiltInHost),
          ServiceHost(kMpcCgiHostVariable, kMpcCgiBuiltInHost)};
}

CExistingObservations::CExistingObservations(ExistingObservationsHost& host, ExistingObservationsHosts hosts)
    : m_host(host), m_fixedHosts(std::move(hosts)) {}

ExistingObservationsHosts CExistingObservations::Hosts() const {
  // The settings are read again on each call, then overridden field by field, so a changed setting
  // reaches the next request unless the constructor fixed that host.
  ExistingObservationsHosts hosts = ExistingObservationsHostSettings();
  if (!m_fixedHosts.dataService.empty()) hosts.dataService = m_fixedHosts.dataService;
  if (!m_fixedHosts.mpcWeb.empty()) hosts.mpcWeb = m_fixedHosts.mpcWeb;
  if (!m_fixedHosts.mpcCgi.empty()) hosts.mpcCgi = m_fixedHosts.mpcCgi;
  return hosts;
}

// The worker's block uses this object's members, so they must not go away before it has finished.
CExistingObservations::~CExistingObservations() { WaitIdle(); }

void CExistingObservations::HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) {
  WriteDebugLog("CExistingObservations::HandleMessage is called");
}

void CExistingObservations::WaitIdle() {
  // Waits in short slices instead of once for the whole download: a worker blocked on a
  // synchronous call to the main thread would never finish if the main thread slept here without
  // serving it.
  while (!m_worker.WaitFor(0.01)) {
    if (platform::IsMainThread()) platform::RunPendingSyncHops();
  }
}

void CExistingObservations::BeginDownload(const std::string& objectName, CWnd* receiver, int64_t tag, bool neocp,
                                          bool followRenaming) {
  // A refused call ends with the box alone; its receiver gets no MSG_OBS_DOWNLOADED for that tag.
  if (*m_busy) {
    MessageBox("Error", "Download in progress -- please wait", MessageBoxStyle::kCritical);
    return;
  }
  *m_busy = true;
  AddStatus("Downloading observations...", true);
  // The name is copied, at most 1023 characters of it, because the caller's string may be gone
  // when the worker runs. The flag is captured as its own shared pointer, so that the closing
  // block on the main thread does not need this object.
  m_worker.Async([this, name = objectName.substr(0, 1023), to = WndHandle(receiver), tag, neocp, followRenaming,
                  busy = m_busy] {
    const bool ok = RunDownload(name, neocp, followRenaming);
    // The download ends on the main thread in the step where the receiver reads the result, so
    // no second download can rewrite the result file before it is read; the flag clears before
    // the receiver's handler, which may start the next download.
    platform::RunOnMain([to, ok, tag, busy] {
      *busy = false;
      AddStatus("Ready.", true);
      to.Deliver(MessageEnvelope::Plain(MSG_OBS_DOWNLOADED, ok ? 1 : 0, tag), MessageDelivery::kSend);
    });
  });
}

bool CExistingObservations::RunDownload(const std::string& objectName, bool neocp, bool followRenaming) {
  // Held over the first download, the renaming lookup and the second download, since the lookup
  // counts the observations in the result file the first one left. The functions called below lock
  // it again on the same thread, which is why the mutex is recursive.
  const std::lock_guard lock(m_filesMutex);
  // An empty name asks for an empty result: no request is sent, and emptying the file counts as
  // success.
  if (objectName.empty()) {
    if (ClearObservationsResponseFile()) return true;
    MessageBox("Error",
               "CExistingObservations::ClearObservationsResponseFile: Could not open file "
               "'response_mpc_existing_obs.txt' for writing",
               MessageBoxStyle::kCritical);
    return false;
  }
  std::string name = objectName;
  if (!neocp) return FetchRecipeAndDownload(name, false);
  // The outcome is kept, not acted on: the renaming lookup runs after a failed download too, and
  // ok is the answer only when no new designation turns up.
  bool ok = FetchRecipeAndDownload(name, true);
  if (!followRenaming) return ok;
  const std::string renamed = FindNewDesignation(name);
  if (renamed.empty()) return ok;
  // With a name of 1023 characters there is still room for a designation of 1155; snprintf cuts a
  // longer one.
  char text[2200];
  std::snprintf(text, sizeof text, "[%s] is now known as [%s]", name.c_str(), renamed.c_str());
  MessageBox("Designation", text, MessageBoxStyle::kInfo);
  std::string next = renamed;
  // From here the success of the regular download alone counts; that of the NEOCP download is
  // dropped.
  return FetchRecipeAndDownload(next, false);
}

bool CExistingObservations::ClearObservationsResponseFile() {
  // Opening with trunc is what empties the file; nothing is written, and the stream tests false
  // when the open failed.
  std::ofstream out(ExistingAppDataFile(kExistingObsResultFile), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

bool CExistingObservations::DownloadObservationsTo(std::string& name, bool neocp, const std::string& destination) {
  const std::lock_guard lock(m_filesMutex);
  // The copy is made only after a successful download, so a failed one leaves an existing
  // destination as it was.
  return FetchRecipeAndDownload(name, neocp) &&
         CopyFileOverwrite(ExistingAppDataFile(kExistingObsResultFile), destination);
}

bool CExistingObservations::FetchRecipeAndDownload(std::string& name, bool neocp) {
  const std::lock_guard lock(m_filesMutex);
  AddStatus("DownloadObs: Generating request...", true);
  const std::string recipeName = ExistingRecipeName(neocp);
  const std::string recipePath = ExistingAppDataFile(recipeName);
  int status = 0;
  char errText[kHttpErrorTextSize] = {};
  if (!HttpDownloadToFile(Hosts().dataService.c_str(), ExistingkHttpsPort, ("/mpc/" + recipeName).c_str(), recipePath.c_str(),
                          &status, errText, nullptr, true)) {
    AddStatus("DownloadObs: Failed to retrieve recipe.", true);
    return false;
  }
  DownloadRecipe recipe;
  ReadDownloadRecipe(recipePath, name, MpcHosts(), &recipe);
  bool permanentId = false;
  if (!DownloadObs(recipe, neocp, name, &permanentId)) return false;
  // Without a switch of identifier the first run has already copied its result. With one it
  // stopped before the copy, so the second run has to produce the file.
  if (!permanentId) return true;
  // The recipe again, filled with the permanent identifier; prefix and suffix carry over.
  recipe.requests.clear();
  // Reads the recipe file already on disk, with no second fetch; what differs is the name, which
  // DownloadObs has changed.
  ReadDownloadRecipe(recipePath, name, MpcHosts(), &recipe);
  bool ignored = false;
  return DownloadObs(recipe, neocp, name, &ignored);
}

bool CExistingObservations::DownloadObs(const DownloadRecipe& recipe, bool neocp, std::string& name,
                                        bool* permanentId) {
  *permanentId = false;
  // Apart from refusing a recipe without requests, this makes sure that lastReply names a file
  // when the copy below is reached.
  if (recipe.requests.empty()) return false;
  AddStatus("DownloadObs: Submitting request...", true);
  std::string found;
  std::string lastReply;
  int step = 0;
  for (const DOWNLOAD_REQUEST& request : recipe.requests) {
    ++step;
    DOWNLOAD_REQUEST target = request;
    if (!found.empty()) {
      // Acts on the identifier taken from an earlier reply. For the name "ABC", a found "12345"
      // differs and has no underscore, so the run stops and restarts under "12345"; a found "ABC"
      // or "x_1" is put into this step's request line instead. An identifier in the last reply has
      // no effect, as no step follows to use it.
      if (found != name && found.find('_') == std::string::npos) {
        AddStatus("DownloadObs: Object has a permID... fetching observations via permID", false);
        name = found;
        *permanentId = true;
        return true;
      }
      AddStatus("DownloadObs: Continuing download...", false);
      // The same line with the identifier in place of the object.
      if (!ParseRecipeRequest(request.line, found, MpcHosts(), &target)) return false;
    }
    const std::string replyPath = ExistingAppDataFile(ExistingStepReplyName(neocp, step));
    AddStatus(("DownloadObs: ObjectID=[" + name + "]").c_str(), false);
    AddStatus("Waiting on reply...", false);
    int status = 0;
    char errText[kHttpErrorTextSize] = {};
    if (!HttpDownloadToFile(target.host.c_str(), ExistingkHttpsPort, target.path.c_str(), replyPath.c_str(), &status, errText,
                            nullptr, true)) {
      AddStatus("DownloadObs: Download failed.", false);
      return false;
    }
    lastReply = replyPath;
    if (!recipe.prefix.empty() && !recipe.suffix.empty()) {
      std::string reply;
      ReadTextFile(replyPath, reply);
      // A reply without an identifier leaves the earlier one in force for the steps that follow.
      if (std::string id = FindRecipeIdentifier(reply, recipe.prefix, recipe.suffix); !id.empty()) found = std::move(id);
    }
  }
  // A result that could not be copied would leave an earlier object's observations in its place.
  if (!CopyFileOverwrite(lastReply, ExistingAppDataFile(kExistingObsResultFile))) {
    AddStatus("DownloadObs: Could not copy the reply to 'response_mpc_existing_obs.txt'.", false);
    return false;
  }
  return true;
}

std::string CExistingObservations::FindNewDesignation(const std::string& name) {
  // Both 0 and -1 (unreadable) go on to the lookup; only a file with at least one observation ends
  // it here.
  if (m_host.CountObservations(ExistingAppDataFile(kExistingObsResultFile)) > 0) return {};
  const std::string pagePath = ExistingAppDataFile(kRecentlyConfirmedPageFile);
  int status = 0;
  char errText[kHttpErrorTextSize] = {};
  if (!HttpDownload(Hosts().mpcWeb.c_str(), ExistingkHttpsPort, kRecentlyConfirmedPagePath, pagePath.c_str(), &status,
                    errText)) {
    AddStatus(errText, true);
    return {};
  }
  RecentlyConfirmedList entries;
  ParseRecentlyConfirmedPage(pagePath, entries, ExistingkRenamingAgeLimitYears);
  for (const auto& [designation, temporary] : entries) {
    // The comparison is exact, and the first matching entry in page order wins.
    if (temporary == name) return designation;
  }
  return {};
}
