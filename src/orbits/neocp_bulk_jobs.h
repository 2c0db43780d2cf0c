// CNeocpBulkJobs, the two long jobs over the confirmation-page repositories: the bulk download of
// the observations of every object on the NEO confirmation page and the recently-confirmed page
// (after a chain of two page downloads), and the element update that runs the local orbit program
// on every object file and collects one element line per object.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "platform/dispatch.h"

class NeocpBulkJobsHost;

constexpr const char* kNeocpTablePagePath = "iau/NEO/toconfirm_tabular.html";
// Recently confirmed objects taken per download, and the age limit of their designations.
constexpr int kRecentlyConfirmedMaxObjects = 100;
constexpr int kRecentlyConfirmedAgeLimitYears = 2;

enum class NeocpPageKind { kNeocp = 0, kRecentlyConfirmed = 1 };

// "response_page_download_NEOCP.txt", "..._Elsewhere.txt" or "..._UNKNOWN.txt" in the
// application-data folder.
std::string NeocpPageFile(int kind);

class CNeocpBulkJobs {
 public:
  // `owner` receives MSG_PAGE_DOWNLOADED when a page download ends and hands it to OnPageDownloaded.
  CNeocpBulkJobs(NeocpBulkJobsHost& host, CWnd& owner);
  // Cancels a running job and waits for it (serving its hops onto the main thread).
  ~CNeocpBulkJobs();
  CNeocpBulkJobs(const CNeocpBulkJobs&) = delete;
  CNeocpBulkJobs& operator=(const CNeocpBulkJobs&) = delete;

  // Main thread. Starts the chain: the NEOCP table page, then the recently-confirmed page, then the
  // bulk download of both pages' objects.
  void DownloadNEOCPPages();
  // Main thread: the next step of the chain after a page download ended.
  void OnPageDownloaded();
  // Main thread. Starts the element update; refused while either bulk job runs.
  void UpdateNEOCPElements();

  bool IsPageBusy() const { return m_pageBusy.load(); }
  bool IsDownloading() const { return m_downloading.load(); }
  bool IsUpdating() const { return m_updating.load(); }
  // The owner is going away: a running job ends at its next object without its closing alerts,
  // and this waits for it; jobs started later end at once.
  void CancelAndWait();

 private:
  void DownloadPage(int kind, const std::string& path);
  // The bulk download's start: refused while a bulk job runs.
  void StartBulkDownload();
  bool RefuseWhileBusy() const;
  // Worker side of the jobs.
  void RunBulkDownload();
  void RunElementUpdate();
  // One page's part of the bulk download; true when it was cancelled.
  bool DownloadPart(bool neocp);
  // One repository's element pass; true when it was cancelled.
  bool UpdateRepository(const std::string& repository, const char* label, const char* asteroidFile,
                        const char* cometFile);
  // The download-status window: opened on the main thread; false when it could not be.
  bool OpenStatus();
  void SendStatus(int64_t what, int64_t value);
  void SendStatusText(const std::string& text);
  bool Cancelled();
  void HideStatus();

  NeocpBulkJobsHost& m_host;
  CWnd& m_owner;
  int m_pageKind = 0;
  std::atomic<bool> m_pageBusy{false};
  std::atomic<bool> m_downloading{false};
  std::atomic<bool> m_updating{false};
  // Set when the owner goes away: jobs stop at the next object and end without alerts.
  std::atomic<bool> m_closing{false};
  // The status window of the running job (worker side only).
  WndHandle m_status;
  platform::DispatchGroup m_worker;
};
