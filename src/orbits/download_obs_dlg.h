// CDownloadObsDlg, the logic of the download window: the twenty most recent object names with
// their sources (kept in "conf_download_obs.dat"), the chosen source, and the start of a download
// whose result opens the existing-observations window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "platform/main_thread.h"

// Sources of a name: the NEO confirmation page, or the observation database (any other object).
constexpr int32_t kDownloadSourceNEOCP = 0;
constexpr int32_t kDownloadSourceObsDatabase = 1;
constexpr uint32_t kDownloadObsConfVersion = 0x20000;
constexpr const char* kDownloadObsConfFile = "conf_download_obs.dat";
constexpr size_t kDownloadObsRecentMax = 20;

// One recent name as stored in the file.
struct DOWNLOAD_OBS_ENTRY {
  char name[256];  // zero-terminated, zero-padded
  int32_t source;
};
static_assert(sizeof(DOWNLOAD_OBS_ENTRY) == 260);
static_assert(offsetof(DOWNLOAD_OBS_ENTRY, source) == 256);

using DownloadObsEntries = std::vector<std::unique_ptr<DOWNLOAD_OBS_ENTRY>>;

// Reads the list (emptied first); only the version word 0x20000 is accepted, and no more entries
// than the file holds are read. False when the file is missing or foreign.
bool ReadDownloadObsList(const std::string& path, DownloadObsEntries& list);
bool WriteDownloadObsList(const std::string& path, const DownloadObsEntries& list);
// Puts (name, source) at the front, dropping other entries of that name and keeping 20.
void RememberDownloadObsName(DownloadObsEntries& list, const std::string& name, int32_t source);

// What the logic shows through its window.
class DownloadObsView {
 public:
  virtual ~DownloadObsView() = default;
  virtual void SetRecentNames(const std::vector<std::string>& names) = 0;
  virtual void SetNameText(const std::string& name) = 0;
  virtual std::string GetNameText() const = 0;
  virtual void SetSourceRadios(int32_t source) = 0;
  virtual void SetOkButton(bool enabled, const std::string& title) = 0;
};

// What the logic asks of the program: the downloader and the existing-observations window.
class DownloadObsHost {
 public:
  virtual ~DownloadObsHost() = default;
  virtual bool IsDownloadRunning() = 0;
  // CExistingObservations::BeginDownload for the receiver.
  virtual void BeginDownload(const std::string& name, CWnd* receiver, int64_t tag, bool neocp,
                             bool followRenaming) = 0;
  // Opens the existing-observations window and appends the downloaded result to it.
  virtual void ShowDownloadedObservations(int64_t kind) = 0;
};

class CDownloadObsDlg : public CWnd {
 public:
  CDownloadObsDlg(DownloadObsHost& host, DownloadObsView& view);

  // Reads the list, updates the controls and starts the 0.5 s check of the OK button.
  void OnInitDialog();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void SetSource(int32_t source) { m_source = source; }
  int32_t GetSource() const { return m_source; }
  const DownloadObsEntries& Entries() const { return m_entries; }

  // A name chosen in the combo's list takes its entry's source.
  void OnNameChosen(int index);
  void OnSourceChosen(int32_t source);
  void OnOK();
  // The timer's check: OK is disabled and titled "Downloading..." while any download runs.
  void UpdateOkButton();

 private:
  void UpdateControls();

  DownloadObsHost& m_host;
  DownloadObsView& m_view;
  DownloadObsEntries m_entries;
  int32_t m_source = kDownloadSourceNEOCP;
  platform::Timer m_timerCheckDownload;
};
