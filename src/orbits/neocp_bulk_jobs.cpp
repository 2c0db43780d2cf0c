// The confirmation-page jobs: page chain, bulk observation download and element update.
#include "orbits/neocp_bulk_jobs.h"

#include <filesystem>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "orbits/element_summary.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_observations.h"
#include "orbits/local_find_orb.h"
#include "orbits/neocp_bulk_jobs_host.h"
#include "orbits/neocp_pages.h"
#include "orbits/object_repositories.h"
#include "orbits/settings_find_orb.h"
#include "orbits/status_download_obs_dlg.h"
#include "platform/main_thread.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPagePort = 443;
constexpr const char* kDownloadCanceledText = "Download of observations canceled";

std::string BulkAppDataFile(const std::string& name) { return GetAppDataDir() + "/" + name; }

// The folder a part downloads into before it replaces the repository.
std::string StagingFolder(const std::string& repository) { return RepositoryFolder(repository) + ".download"; }

// Puts the staged files in place of the repository folder's contents: the old folder is set aside,
// the staged one renamed into place, then the old one removed. On failure the old folder stays.
bool ReplaceRepositoryFolder(const std::string& staging, const std::string& folder) {
  std::error_code error;
  // The old folder stays beside the new one as a sibling, so a failed second rename can still be
  // undone.
  const std::string old = folder + ".old";
  // A leftover ".old" from an earlier call has to go first, since a directory cannot be renamed
  // onto one that still holds files.
  fs::remove_all(old, error);
  const bool hadFolder = fs::exists(folder, error);
  if (hadFolder) {
    fs::rename(folder, old, error);
    if (error) return false;
  }
  fs::rename(staging, folder, error);
  if (error) {
    // Puts the set-aside folder back under its own name. The staged files stay where they are, and
    // the caller clears them at its next run.
    if (hadFolder) fs::rename(old, folder, error);
    return false;
  }
  // The new folder is already in place here, so a failure of this removal does not change the
  // result. What remains is cleared by the next call.
  fs::remove_all(old, error);
  return true;
}

// The lines as the whole content of `path` ("\r\n" after each); no lines remove the file.
bool WriteElementLines(const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) {
    DeleteFileIfExists(path);
    return true;
  }
  std::string text;
  // Every line gets its ending, the last one too: "A" and "B" become the six bytes "A\r\nB\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Runs the local orbit program on one observation file in the program's own folder and returns
// the element line it gave (kNone: no line). Quiet: a missing output is no error.
FitElementLineKind RunOrbitProgramOn(const std::string& observationFile, std::string* line) {
  // Cleared first so that the early return below hands back an empty line, not the caller's
  // earlier text.
  line->clear();
  SETTINGS_FIND_ORB settings;
  SetFindOrbDefaults(&settings);
  ReadFindOrbSettings(&settings);
  const std::string folder = GetPathDirectory(settings.path);
  const std::string elements = folder + "/elements.txt";
  const std::string mpcFmt = folder + "/mpc_fmt.txt";
  // All objects share these two output files. Without the deletion, an object for which the
  // program writes nothing would be given the element line of the object before it.
  DeleteFileIfExists(elements);
  DeleteFileIfExists(mpcFmt);
  if (!CopyObservationsToFindOrb(folder, observationFile)) {
    MessageBox("Error", "Unable to copy observations to Find_Orb directory", MessageBoxStyle::kCritical);
    // A failed copy costs only this object its line; the caller's pass goes on with the next file.
    return FitElementLineKind::kNone;
  }
  // The outcome of the launch is not looked at here. Whether there is a line depends only on what
  // is then read from the two output files.
  LaunchLocalFindOrb(settings.path, folder, kFindOrbKindResiduals, 0, 1, 0);
  return ReadFitElementLine(mpcFmt, elements, line);
}

}  // namespace

// The download and the later parsing both take the file name from here, which keeps them on the
// same file. Kind 1, the recently-confirmed page, gives "response_page_download_Elsewhere.txt".
std::string NeocpPageFile(int kind) {
  const char* name = kind == 0 ? "NEOCP" : kind == 1 ? "Elsewhere" : "UNKNOWN";
  return BulkAppDataFile(std::string("response_page_download_") + name + ".txt");
}

CNeocpBulkJobs::CNeocpBulkJobs(NeocpBulkJobsHost& host, CWnd& owner) : m_host(host), m_owner(owner) {}

CNeocpBulkJobs::~CNeocpBulkJobs() { CancelAndWait(); }

void CNeocpBulkJobs::CancelAndWait() {
  // Set before the wait, because the object loops poll it through Cancelled; the other way round
  // the wait would last for the whole job. Nothing resets it.
  m_closing = true;
  m_worker.Wait();
}

void CNeocpBulkJobs::DownloadNEOCPPages() {
  AddStatus("Downloading NEOCP page...", true);
  DownloadPage(static_cast<int>(NeocpPageKind::kNeocp), kNeocpTablePagePath);
}

// Fetches one page to its file on the worker and posts MSG_PAGE_DOWNLOADED when that ends, whether
// it succeeded or not. Testing and setting m_pageBusy are two separate steps, which suffices
// because both calls come from the main thread and the worker only clears the flag.
void CNeocpBulkJobs::DownloadPage(int kind, const std::string& path) {
  if (m_pageBusy.load()) {
    MessageBox("Error", "Download in progress... please wait", MessageBoxStyle::kCritical);
    return;
  }
  CExistingObservations* downloader = m_host.ObservationDownloader();
  const std::string host =
      downloader != nullptr ? downloader->Hosts().mpcWeb : ExistingObservationsHostSettings().mpcWeb;
  m_pageKind = kind;
  m_pageBusy = true;
  // The strings and the window handle are captured by value, since the worker runs on after this
  // call has returned.
  m_worker.Async([this, host, path, file = NeocpPageFile(kind), owner = WndHandle(&m_owner)] {
    int status = 0;
    char errText[kHttpErrorTextSize] = {};
    if (!HttpDownload(host.c_str(), kPagePort, path.c_str(), file.c_str(), &status, errText)) {
      AddStatus(errText, true);
      // An earlier page left on disk would be read as this one.
      DeleteFileIfExists(file);
    }
    // Cleared before the message is posted: its handler starts the next page through DownloadPage,
    // which would refuse while the flag is still set.
    m_pageBusy = false;
    owner.Deliver(MessageEnvelope::Plain(MSG_PAGE_DOWNLOADED, 0, 0), MessageDelivery::kPost);
  });
}

// The message carries no page kind, so the step is chosen by m_pageKind, which DownloadPage set
// when it accepted the request. Kind 0 leads to the second page and kind 1 to the bulk download.
void CNeocpBulkJobs::OnPageDownloaded() {
  switch (m_pageKind) {
    case static_cast<int>(NeocpPageKind::kNeocp):
      AddStatus("Downloading 'Recently Confirmed' page...", true);
      DownloadPage(static_cast<int>(NeocpPageKind::kRecentlyConfirmed), kRecentlyConfirmedPagePath);
      break;
    case static_cast<int>(NeocpPageKind::kRecentlyConfirmed):
      AddStatus("Download of 'NEOCP' and 'Recently Confirmed' pages completed OK", true);
      AddStatus("Now downloading objects from both pages...", true);
      StartBulkDownload();
      break;
    default:
      AddStatus("Unexpected page downloaded.", true);
      break;
  }
}

// One gate for both jobs, as they share m_status and the repository folders: the update reads the
// very files that a download replaces. The callers set their own flag right after it, on the main
// thread, so two starts cannot both pass.
bool CNeocpBulkJobs::RefuseWhileBusy() const {
  if (m_downloading.load()) {
    MessageBox("Error", "Observations are currently being downloaded.  Please wait.", MessageBoxStyle::kCritical);
    return true;
  }
  if (m_updating.load()) {
    MessageBox("Error", "Elements are currently being updated.  Please wait.", MessageBoxStyle::kCritical);
    return true;
  }
  return false;
}

void CNeocpBulkJobs::StartBulkDownload() {
  if (RefuseWhileBusy()) return;
  m_downloading = true;
  m_worker.Async([this] { RunBulkDownload(); });
}

void CNeocpBulkJobs::UpdateNEOCPElements() {
  if (RefuseWhileBusy()) return;
  m_updating = true;
  m_worker.Async([this] { RunElementUpdate(); });
}

bool CNeocpBulkJobs::OpenStatus() {
  bool opened = false;
  // The worker waits for the main thread here, which is why the lambda may capture locals by
  // reference.
  platform::RunOnMainSync([&] {
    CStatusDownloadObsDlg* status = m_host.OpenDownloadStatus();
    m_status = WndHandle(status);
    opened = status != nullptr;
  });
  return opened;
}

// The codes as the jobs use them: 0 carries the percentage, 2 the number of objects done and 3 the
// total. Code 1 carries the text and goes through SendStatusText.
void CNeocpBulkJobs::SendStatus(int64_t what, int64_t value) {
  m_status.Deliver(MessageEnvelope::Plain(MSG_DOWNLOAD_STATUS, what, value), MessageDelivery::kSend);
}

void CNeocpBulkJobs::SendStatusText(const std::string& text) {
  m_status.Deliver(MessageEnvelope::WithLParam(MSG_DOWNLOAD_STATUS, 1, MessagePayload::Text(text)),
                   MessageDelivery::kSend);
}

bool CNeocpBulkJobs::Cancelled() {
  // Tested first, so that a closing owner ends the job without another hop to the main thread.
  if (m_closing.load()) return true;
  bool aborted = false;
  platform::RunOnMainSync([&] {
    const CStatusDownloadObsDlg* status = m_host.DownloadStatus();
    // Having no status window counts as not aborted.
    aborted = status != nullptr && status->IsAborted();
  });
  return aborted;
}

void CNeocpBulkJobs::HideStatus() {
  platform::RunOnMainSync([&] { m_host.HideDownloadStatus(); });
}

// Runs the NEOCP part, then the recently-confirmed part unless the first was cancelled. A part
// that ends early for want of objects returns false, so the second one still runs after it.
void CNeocpBulkJobs::RunBulkDownload() {
  bool cancelled = DownloadPart(true);
  if (cancelled) {
    if (!m_closing.load()) MessageBox("Info", kDownloadCanceledText, MessageBoxStyle::kInfo);
  } else {
    cancelled = DownloadPart(false);
    if (!m_closing.load()) {
      MessageBox("Info", cancelled ? kDownloadCanceledText : "Download complete.", MessageBoxStyle::kInfo);
    }
  }
  AddStatus("Download complete.", true);
  HideStatus();
  // Cleared last, so that no new job can take over m_status while this one still uses its window.
  m_downloading = false;
}

bool CNeocpBulkJobs::DownloadPart(bool neocp) {
  WndHandle repositories;
  CExistingObservations* downloader = nullptr;
  platform::RunOnMainSync([&] {
    repositories = WndHandle(m_host.ObjectRepositoriesWindow());
    downloader = m_host.ObservationDownloader();
  });
  if (!OpenStatus()) {
    MessageBox("Error", "Unable to open Download Status window", MessageBoxStyle::kCritical);
    return false;
  }
  std::vector<std::string> objects;
  if (neocp) {
    ParseNEOCPPage(NeocpPageFile(static_cast<int>(NeocpPageKind::kNeocp)), objects);
    if (objects.empty()) {
      MessageBox("Info", "Zero objects returned from NEOCP page", MessageBoxStyle::kInfo);
      return false;
    }
  } else {
    RecentlyConfirmedList pairs;
    ParseRecentlyConfirmedPage(NeocpPageFile(static_cast<int>(NeocpPageKind::kRecentlyConfirmed)), pairs,
                               kRecentlyConfirmedAgeLimitYears);
    if (pairs.empty()) {
      MessageBox("Error", "Zero objects returned from 'Recently Confirmed' page", MessageBoxStyle::kCritical);
      return false;
    }
    // A list of 130 pairs is cut to its first 100; a shorter one is left as it is.
    if (pairs.size() > static_cast<size_t>(kRecentlyConfirmedMaxObjects)) pairs.resize(kRecentlyConfirmedMaxObjects);
    for (const auto& [designation, temporary] : pairs) objects.push_back(designation);
  }
  const std::string repository = neocp ? kRepoNeocpName : kRepoRecentlyConfirmedName;
  const std::string staging = StagingFolder(repository);
  // Files left from an earlier run would otherwise move into the repository together with the new
  // ones.
  DeleteDir(staging, true);
  CreateDir(staging);

  SendStatusText(neocp ? "Downloading from NEOCP..." : "Downloading from 'Recently Confirmed'...");
  SendStatus(0, 0);
  const int total = static_cast<int>(objects.size());
  SendStatus(3, total);
  bool cancelled = false;
  for (int d = 1; d <= total; ++d) {
    // Asked once per object, so a download already under way is finished before the job stops.
    if (Cancelled()) {
      cancelled = true;
      break;
    }
    std::string name = objects[d - 1];
    const std::string fileName = RepositoryFileName(name);
    // An object without a usable file name is skipped but still counts in the progress below.
    if (downloader != nullptr && !fileName.empty()) {
      downloader->DownloadObservationsTo(name, neocp, staging + "/" + fileName);
    }
    // Multiplied before dividing to keep the integer percentage: object 3 of 7 gives 300 / 7 = 42.
    // The total cannot be 0, because empty lists returned above.
    SendStatus(0, static_cast<int64_t>(d) * 100 / total);
    SendStatus(2, d);
  }
  // The repository keeps its files until a whole part has been downloaded.
  if (cancelled) {
    DeleteDir(staging, true);
  } else if (!ReplaceRepositoryFolder(staging, RepositoryFolder(repository))) {
    AddStatus(("The downloaded objects could not replace the files of '" + RepositoryFolder(repository) + "'").c_str(),
              true);
  }
  repositories.Deliver(MessageEnvelope::Plain(MSG_OBS_DOWNLOADED, 0, 0), MessageDelivery::kPost);
  return cancelled;
}

void CNeocpBulkJobs::RunElementUpdate() {
  bool cancelled = UpdateRepository(kRepoNeocpName, "MPCORB.NEOCP", "MPCORB.NEOCP", "COMET.NEOCP");
  if (!cancelled) {
    cancelled = UpdateRepository(kRepoRecentlyConfirmedName, "MPCORB.RECENT", "MPCORB.RECENT", "COMET.RECENT");
  }
  if (cancelled && !m_closing.load()) {
    MessageBox("Info", "Update of 'NEOCP/PCCP/Recently Confirmed' elements canceled", MessageBoxStyle::kInfo);
  }
  HideStatus();
  m_updating = false;
}

bool CNeocpBulkJobs::UpdateRepository(const std::string& repository, const char* label, const char* asteroidFile,
                                      const char* cometFile) {
  if (!OpenStatus()) {
    MessageBox("Error", "Unable to show Status window", MessageBoxStyle::kCritical);
    return false;
  }
  const std::string folder = RepositoryFolder(repository);
  SendStatusText(std::string("Updating orbital elements for [") + label + "]...");
  SendStatus(0, 0);
  const int total = CountRepositoryObjects(folder);
  SendStatus(3, total);
  std::vector<std::string> asteroids;
  std::vector<std::string> comets;
  int count = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !IsRepositoryObjectPath(entry.path().string())) continue;
    // Returning here drops the lines collected so far, before either file is touched.
    if (Cancelled()) return true;
    std::string line;
    // The kind of line decides the file: MPC-format lines go to the asteroid file and summary
    // lines to the comet file. An object without a line adds to neither but is still counted.
    switch (RunOrbitProgramOn(entry.path().string(), &line)) {
      case FitElementLineKind::kMpcFormat: asteroids.push_back(line); break;
      case FitElementLineKind::kSummary: comets.push_back(line); break;
      case FitElementLineKind::kNone: break;
    }
    ++count;
    // The total was counted before the loop, so a folder that counted as empty then is guarded
    // against a division by zero. Object 5 of 8 gives 62.
    SendStatus(0, total > 0 ? static_cast<int64_t>(count) * 100 / total : 100);
    SendStatus(2, count);
  }
  // A finished pass replaces both of its files; a cancelled one leaves the earlier ones.
  if (!WriteElementLines(BulkAppDataFile(asteroidFile), asteroids) ||
      !WriteElementLines(BulkAppDataFile(cometFile), comets)) {
    AddStatus((std::string("Unable to write the elements of [") + label + "]").c_str(), true);
  }
  return false;
}
