// The plug-in download window's logic.
#include "plugin/plugin_download_dlg.h"

#include <cstdint>
#include <span>
#include <utility>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "plugin/file_sha256.h"
#include "plugin/plugin.h"
#include "plugin/plugin_details_text.h"
#include "plugin/plugin_download_host.h"
#include "plugin/plugin_download_view.h"
#include "plugin/plugin_fetch.h"
#include "plugin/plugin_online_list.h"
#include "plugin/plugin_origin.h"
#include "plugin/plugin_package.h"

// Fetches the online plug-in list, shows it as rows and installs the package the user picks. Both
// downloads go through StartDownload and end in OnDownloadData, which m_downloadKind sends on to
// LoadOnlineList or to ConfirmPackage and ExtractPackage. m_bDownloading allows one download at a
// time, because the kind, the local path and the package fields describe just the current one. The
// rows in m_items point to the records in m_records, so the two are rebuilt together.
CPluginDownloadDlg::CPluginDownloadDlg(PluginDownloadHost* host, PluginDownloadView* view)
    : m_pHost(host), m_pView(view) {
  CreateDir(PluginFolder());
}

std::string CPluginDownloadDlg::PluginFolder() { return GetAppDataDir() + "/plugins"; }

// m_output holds the whole text and the view is given all of it each time, which is why
// AppendOutput can pass the old text plus the new. Without a view the text is still kept.
void CPluginDownloadDlg::SetOutput(std::string text) {
  m_output = std::move(text);
  if (m_pView) m_pView->SetOutputText(m_output);
}

void CPluginDownloadDlg::AppendOutput(const std::string& text) { SetOutput(m_output + text); }

void CPluginDownloadDlg::OnWindowLoaded() {
  SetOutput("Retrieving plugin list...\r\n");
  RequestPluginList();
}

// Without a service host it returns before any state changes, so a later attempt is not blocked by
// m_bDownloading.
bool CPluginDownloadDlg::StartDownload(const std::string& path, const std::string& localPath,
                                       PluginDownloadKind kind) {
  const std::string host = PluginServiceHost();
  if (host.empty()) {
    AppendOutput(kNoPluginServiceText);
    return false;
  }
  // Kind and path are set before the fetch starts, because the handler of its result reads them.
  m_bDownloading = true;
  m_downloadKind = kind;
  m_localPath = localPath;
  const std::string url = "https://" + host + path;
  StartPluginFetch(this, url, localPath,
                   kind == PluginDownloadKind::kPackage ? kMaxPluginPackageBytes : kMaxPluginListBytes);
  return true;
}

// A request during a download is dropped: it would overwrite the kind and path that the running
// download still needs.
void CPluginDownloadDlg::RequestPluginList() {
  if (m_bDownloading) return;
  StartDownload(std::string("/plugin/") + kPluginOnlineListFile, PluginFolder() + "/" + kPluginOnlineListFile,
                PluginDownloadKind::kList);
}

void CPluginDownloadDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_DOWNLOAD_DATA) OnDownloadData(wParam, lParam);
}

void CPluginDownloadDlg::OnDownloadData(int64_t wParam, int64_t) {
  if (wParam == 0) return;  // progress
  // Takes ownership of the result carried in the message, so it is freed on every return below.
  const std::unique_ptr<PluginFetchResult> result = TakeMessageObject<PluginFetchResult>(wParam);
  // Cleared before the outcome is looked at, so that a failed download also lets the user try
  // again.
  m_bDownloading = false;
  if (!result->ok) {
    if (result->fileError) {
      MessageBox("Error", "Unable to open file for writing.", MessageBoxStyle::kCritical);
      return;
    }
    AddStatus(("Plugin download failed: " + result->error).c_str(), true);
    AppendOutput("Download failed.\r\n");
    return;
  }
  if (m_downloadKind == PluginDownloadKind::kPackage) {
    if (ConfirmPackage(result->host)) ExtractPackage();
    return;
  }
  AppendOutput("\r\nSelect a plugin to view its description.\r\n");
  LoadOnlineList();
}

// Hashes the file on disk and asks the user. On every path that returns false the package has been
// deleted; on true, m_packageOrigin is ready for ExtractPackage to store.
bool CPluginDownloadDlg::ConfirmPackage(const std::string& host) {
  m_packageOrigin = PluginOrigin{host, std::string()};
  if (!FileSha256(m_localPath, m_packageOrigin.sha256)) {
    DeleteFileIfExists(m_localPath);
    AppendOutput("Download failed.\r\n");
    return false;
  }
  // The list names no digest: the user sees where the code comes from and what it is before it is
  // installed, and a change of origin since the installed version is named.
  std::string text;
  PluginOrigin installed;
  // The warning needs a readable origin record and a different host, so a first install or one
  // from the same host shows only the question.
  if (ReadPluginOrigin(PluginFolder() + "/" + m_packageFolder, installed) && installed.host != host) {
    text += "The origin of this plugin changed: the installed version came from " + installed.host +
            ", this package comes from " + host + ".\r\n\r\n";
  }
  text += "Install the plugin \"" + m_packageName + "\" version " + m_packageVersion + "?\r\n\r\nFrom: " + host +
          "\r\nSHA-256: " + m_packageOrigin.sha256 +
          "\r\n\r\nA plugin's scripts run with your rights: install it only from a source you trust.";
  if (MessageBox("Confirm", text.c_str(), MessageBoxStyle::kYesNo) == MB_RESULT_YES) return true;
  DeleteFileIfExists(m_localPath);
  SetOutput("Installation cancelled.\r\n");
  return false;
}

void CPluginDownloadDlg::LoadOnlineList() {
  // The rows go first because they point into the records cleared next.
  m_items.clear();
  m_records.clear();
  m_sort.Reset();
  std::string text;
  if (!ReadTextFile(PluginFolder() + "/" + kPluginOnlineListFile, text) || !ParsePluginOnlineList(text, m_records)) {
    // Drops whatever a failed parse may have added, so the table is reloaded empty.
    m_records.clear();
    if (m_pView) m_pView->ReloadTable();
    MessageBox("Error", "Failed to parse list of plugins", MessageBoxStyle::kCritical);
    return;
  }
  for (size_t i = 0; i < m_records.size(); ++i) {
    PLUGIN_MANIFEST& r = *m_records[i];
    // Stays in the row when no installed manifest can be read for the plug-in.
    r.installed_version = "---";
    PluginManifestValues installed;
    // Only a plain folder name is looked up, so the list cannot point the look-up elsewhere.
    if (IsPlainPackageName(r.plugin_file) &&
        ReadPluginManifestFile(PluginFolder() + "/" + r.plugin_file + "/manifest.txt", installed)) {
      r.installed_version = installed.plugin_version;
    }
    // The number is stored as text in the row, so the first record keeps "1" wherever sorting
    // moves it.
    m_items.push_back({&r, std::to_string(i + 1), r.plugin_name, r.plugin_version, r.installed_version});
  }
  if (m_pView) m_pView->ReloadTable();
}

// row counts in the order shown, so it indexes m_items, which sorting rearranges, and not
// m_records.
void CPluginDownloadDlg::InstallSelected(int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) {
    MessageBox("Error", "Please select an entry from the list.", MessageBoxStyle::kCritical);
    return;
  }
  if (m_bDownloading) {
    MessageBox("Error", "Download in progress... please wait.", MessageBoxStyle::kCritical);
    return;
  }
  const PLUGIN_MANIFEST& r = *m_items[static_cast<size_t>(row)].record;
  // The name becomes part of both the URL and the local path, so anything but a plain name ends
  // the install here.
  if (!IsPlainPackageName(r.plugin_file)) return;
  // Versions are compared as text: "1.0" and "1.0.0" count as different and bring no question.
  if (r.installed_version == r.plugin_version &&
      MessageBox("Confirm", "Installed plugin is already at latest version; reinstall it?", MessageBoxStyle::kYesNo) !=
          MB_RESULT_YES) {
    return;
  }
  CreateDir(PluginFolder());
  SetOutput("");
  // Copied out of the record because confirmation and extraction run later, when the download's
  // message arrives, and have no row to look at.
  m_packageFolder = r.plugin_file;
  m_packageName = r.plugin_name;
  m_packageVersion = r.plugin_version;
  StartDownload("/plugin/" + r.plugin_file + ".zip", PluginFolder() + "/" + r.plugin_file + ".zip",
                PluginDownloadKind::kPackage);
}

void CPluginDownloadDlg::ExtractPackage() {
  SetOutput("Extracting plugin...\r\n");
  const bool ok = ExtractZip(m_localPath, PluginFolder(), m_packageFolder);
  if (!ok) AppendOutput("Extraction failed.\r\n");
  // The archive is removed whether or not extraction worked; only the extracted folder is kept.
  DeleteFileIfExists(m_localPath);
  // The origin goes with the installed plug-in, so that a later install can be compared with it.
  if (ok && !WritePluginOrigin(PluginFolder() + "/" + m_packageFolder, m_packageOrigin)) {
    AddStatus(("Unable to record the origin of plugin [" + m_packageFolder + "]").c_str(), true);
  }
  if (ok) AppendOutput("Extraction OK\r\n");
  AppendOutput("Program restart required.\r\n");
  // Reads the list file already on disk again, so that the installed versions are looked up
  // afresh. This also resets the sort order.
  LoadOnlineList();
  if (m_pHost) m_pHost->NotifyPluginManagerOfInstall();
}

// An invalid row is ignored without a message, and the text shown replaces the earlier output.
void CPluginDownloadDlg::ShowPluginDetails(int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return;
  const PLUGIN_MANIFEST& r = *m_items[static_cast<size_t>(row)].record;
  SetOutput(PluginDetailsText(r, false));
}

// Only the rows move; the records stay where they are, so the rows' pointers remain valid.
void CPluginDownloadDlg::SortByColumn(const std::string& column) {
  m_sort.SortBy(m_items, column);
  if (m_pView) m_pView->ReloadTable();
}
