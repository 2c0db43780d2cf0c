// What the confirmation-page jobs ask of the program: its downloader of published observations,
// the download-status window and the repositories window. The controller implements it; the jobs
// make every call on the main thread.
#pragma once

class CExistingObservations;
class CStatusDownloadObsDlg;
class CWnd;

class NeocpBulkJobsHost {
 public:
  virtual ~NeocpBulkJobsHost() = default;
  // The program's downloader of published observations (it outlives the jobs); null when none.
  virtual CExistingObservations* ObservationDownloader() = 0;
  // Opens a new download-status window and returns its logic; null when it could not be opened.
  virtual CStatusDownloadObsDlg* OpenDownloadStatus() = 0;
  // The logic of the open download-status window; null when none is open.
  virtual CStatusDownloadObsDlg* DownloadStatus() = 0;
  virtual void HideDownloadStatus() = 0;
  // The logic of the repositories window opened from the Tools menu; null when it is not open.
  virtual CWnd* ObjectRepositoriesWindow() = 0;
};
