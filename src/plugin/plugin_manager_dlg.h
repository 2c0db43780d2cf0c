// CPluginManagerDlg, the plug-in manager's logic: the installed plug-ins (enabled or not) of the
// plug-in folder and the local list, their descriptions, switching them on and off, showing their
// folder, uninstalling them and registering a plug-in kept in a folder elsewhere. Every change
// takes effect at the next start, which the restart note says.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "plugin/plugin_manifest_record.h"
#include "plugin/plugin_table_items.h"

class PluginManagerDlgHost;
class PluginManagerView;

// The actions of the Selection menu and the table's context menu, by their numbers.
enum class PluginSelectionAction : int { kEnable = 0, kDisable = 1, kViewInFinder = 2, kUninstall = 3 };

constexpr const char* kPluginRestartNote = "\r\nProgram restart required.\r\n";

class CPluginManagerDlg : public CWnd {
 public:
  // host and view are not owned; either may be null (then nothing opens or shows).
  CPluginManagerDlg(PluginManagerDlgHost* host, PluginManagerView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // Lists the plug-ins again through a registry of its own that loads disabled ones too.
  void RefreshPluginList();
  // The description of the row (none for -1).
  void ShowPluginDetails(int row);
  // Acts on the row; -1 (no selection) gets "Please select an entry from the list.".
  void ApplySelectionAction(PluginSelectionAction action, int row);
  // Registers the manifest the chooser returns in the local list.
  void OnInstallLocal();
  void OnDownloadPlugin();
  // Orders the rows by the text of the column (Num, Name, Version or Enabled).
  void SortByColumn(const std::string& column);

  // The download window installed a package: the restart note from now on.
  void SetRestartRequired() { m_bRestartRequired = true; }
  bool IsRestartRequired() const { return m_bRestartRequired; }
  const std::string& OutputText() const { return m_output; }
  const std::vector<MyItemPluginInstalledEntry>& Items() const { return m_items; }

 private:
  void SetOutput(std::string text);
  // Appends the restart note when a change asked for a restart.
  void AddRestartNoteIfDue();
  void Uninstall(const PLUGIN_MANIFEST& record);

  PluginManagerDlgHost* m_pHost;
  PluginManagerView* m_pView;
  bool m_bRestartRequired = false;
  std::vector<std::unique_ptr<PLUGIN_MANIFEST>> m_records;
  std::vector<MyItemPluginInstalledEntry> m_items;
  PluginTableSort m_sort;
  std::string m_output;
};
