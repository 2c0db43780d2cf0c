// CExistingObservations, the one downloader of the observations the Minor Planet Center holds for
// an object: a recipe from the data service lists the requests, their replies are fetched in turn
// and the last one becomes "response_mpc_existing_obs.txt"; the caller is told by
// MSG_OBS_DOWNLOADED. After an empty NEOCP download the object is looked up on the page of recently
// confirmed objects and fetched again under its new designation.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/wnd.h"
#include "orbits/download_recipe.h"
#include "orbits/local_residuals.h"
#include "platform/dispatch.h"

class ExistingObservationsHost;

constexpr const char* kExistingObsResultFile = "response_mpc_existing_obs.txt";
constexpr const char* kRecentlyConfirmedPageFile = "response_mpc_page_elsewhere.txt";
constexpr const char* kRecentlyConfirmedPagePath = "iau/NEO/ToConfirm_PrevDes.html";
// Host settings of the Minor Planet Center's web and CGI servers (a port may follow the name).
constexpr const char* kMpcWebHostVariable = "NORVEX_MPC_HOST";
constexpr const char* kMpcWebBuiltInHost = "www.minorplanetcenter.net";
constexpr const char* kMpcCgiHostVariable = "NORVEX_MPC_CGI_HOST";
constexpr const char* kMpcCgiBuiltInHost = "cgi.minorplanetcenter.net";

// The hosts a download talks to; empty fields take the settings at the time of the download.
struct ExistingObservationsHosts {
  std::string dataService;  // serves the recipes
  std::string mpcWeb;
  std::string mpcCgi;
};
// The hosts of the settings.
ExistingObservationsHosts ExistingObservationsHostSettings();

class CExistingObservations : public CWnd {
 public:
  explicit CExistingObservations(ExistingObservationsHost& host, ExistingObservationsHosts hosts = {});
  // Waits for a running download.
  ~CExistingObservations() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Starts a download on a worker and returns at once; refused with an error box while one runs.
  // The receiver then gets MSG_OBS_DOWNLOADED (wParam 1 success, 0 failure; lParam the tag).
  void BeginDownload(const std::string& objectName, CWnd* receiver, int64_t tag, bool neocp, bool followRenaming);
  bool IsBusy() const { return *m_busy; }
  // Waits until no download started here runs (a main-thread caller keeps serving worker hops).
  void WaitIdle();
  // Empties the result file; false when it cannot be written.
  bool ClearObservationsResponseFile();

  // The download of one object by its recipe on the calling thread; true on success. `name` becomes
  // the permanent identifier when the recipe switches to one.
  bool FetchRecipeAndDownload(std::string& name, bool neocp);
  // FetchRecipeAndDownload, then a copy of the result file to `destination` (replacing it); no
  // other download writes the recipe and result files in between. True when both succeeded.
  bool DownloadObservationsTo(std::string& name, bool neocp, const std::string& destination);

  // The hosts in use: those given to the constructor, the settings for the others.
  ExistingObservationsHosts Hosts() const;
  // The local orbit program's residual run of the quality analysis.
  CLocalResiduals& LocalResiduals() { return m_localResiduals; }

 private:
  // The worker's part of BeginDownload.
  bool RunDownload(const std::string& name, bool neocp, bool followRenaming);
  // Runs the requests; *permanentId is set when the run stopped to restart under a new name.
  bool DownloadObs(const DownloadRecipe& recipe, bool neocp, std::string& name, bool* permanentId);
  // The new designation of a NEOCP object whose download found nothing; empty when none.
  std::string FindNewDesignation(const std::string& name);
  std::vector<std::string> MpcHosts() const {
    const ExistingObservationsHosts hosts = Hosts();
    return {hosts.mpcWeb, hosts.mpcCgi};
  }

  ExistingObservationsHost& m_host;
  ExistingObservationsHosts m_fixedHosts;
  // From the start of a download until its receiver has handled its end (main thread); shared
  // with the worker, whose end may come after this object is gone.
  std::shared_ptr<std::atomic<bool>> m_busy = std::make_shared<std::atomic<bool>>(false);
  // Held while a download writes the recipe, step and result files, so that a bulk job and a
  // single download never write them at once.
  std::recursive_mutex m_filesMutex;
  platform::DispatchGroup m_worker;
  CLocalResiduals m_localResiduals;
};
