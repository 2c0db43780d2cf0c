// CPluginDownloadDlg, the plug-in download window's logic: fetches the list of plug-ins the plug-in
// service offers, shows which are installed and in which version, and installs one by downloading
// its package and unpacking it into the plug-in folder, where the registry finds it at the next
// start. One transfer runs at a time, on a worker, streamed to a file with a cap; its end arrives as
// MSG_DOWNLOAD_DATA. A package is installed only once the user, shown its host and SHA-256, agreed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "plugin/plugin_manifest_record.h"
#include "plugin/plugin_origin.h"
#include "plugin/plugin_table_items.h"

class PluginDownloadHost;
class PluginDownloadView;

// What the current or last transfer fetches.
enum class PluginDownloadKind : int { kNone = -1, kList = 0, kPackage = 1 };

constexpr const char* kNoPluginServiceText = "No plugin service is set (NORVEX_PLUGIN_HOST).\r\n";

class CPluginDownloadDlg : public CWnd {
 public:
  // Creates the plug-in folder when it is missing. host and view are not owned; either may be null.
  CPluginDownloadDlg(PluginDownloadHost* host, PluginDownloadView* view);

  // MSG_DOWNLOAD_DATA only: progress, or the transfer's end (a PluginFetchResult, which it frees).
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The window has loaded: "Retrieving plugin list..." and the list's transfer.
  void OnWindowLoaded();
  // Starts the list's transfer unless a transfer runs.
  void RequestPluginList();
  // Reads the saved list into the table, with the installed versions.
  void LoadOnlineList();
  // Downloads and installs the row's package (-1: no selection).
  void InstallSelected(int row);
  // Unpacks the package that was just saved and removes its file; on success the package's origin
  // is recorded in the installed folder.
  void ExtractPackage();
  void ShowPluginDetails(int row);
  void SortByColumn(const std::string& column);

  bool IsDownloading() const { return m_bDownloading; }
  PluginDownloadKind DownloadKind() const { return m_downloadKind; }
  const std::string& OutputText() const { return m_output; }
  const std::vector<MyItemPluginDownloadEntry>& Items() const { return m_items; }
  // The plug-in folder, without a final "/".
  static std::string PluginFolder();

 private:
  void SetOutput(std::string text);
  void AppendOutput(const std::string& text);
  // Starts the GET of path on the plug-in service into localPath; false (saying why) without a
  // service host.
  bool StartDownload(const std::string& path, const std::string& localPath, PluginDownloadKind kind);
  void OnDownloadData(int64_t wParam, int64_t lParam);
  // Shows the saved package's host and SHA-256 (and a change of origin) and asks whether to install
  // it; false (the package file removed) when the answer is not Yes.
  bool ConfirmPackage(const std::string& host);

  PluginDownloadHost* m_pHost;
  PluginDownloadView* m_pView;
  std::vector<std::unique_ptr<PLUGIN_MANIFEST>> m_records;
  std::vector<MyItemPluginDownloadEntry> m_items;
  PluginTableSort m_sort;
  std::string m_localPath;
  std::string m_packageFolder;  // plugin_file of the package being installed
  std::string m_packageName;
  std::string m_packageVersion;
  PluginOrigin m_packageOrigin;  // of the package being installed
  PluginDownloadKind m_downloadKind = PluginDownloadKind::kNone;
  bool m_bDownloading = false;
  std::string m_output;
};
