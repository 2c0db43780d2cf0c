// The plug-in manager's logic.
#include "plugin/plugin_manager_dlg.h"

#include <cctype>
#include <utility>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "plugin/local_plugin_map.h"
#include "plugin/plugin_details_text.h"
#include "plugin/plugin_folder_removal.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_dlg_host.h"
#include "plugin/plugin_manager_view.h"
#include "plugin/replace_between_markers.h"

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The confirmation of an uninstall: a local plug-in's names its folder and what happens to it.
std::string UninstallQuestion(const PLUGIN_MANIFEST& record, PluginFolderRemoval removal) {
  const std::string question = "Are you sure you wish to remove the selected plugin from disk?";
  if (!record.local) return question;
  const std::string folder = GetPathDirectory(record.path);
  if (removal == PluginFolderRemoval::kDelete) {
    return question + "\r\n\r\nThe folder [" + folder + "] will be deleted with everything in it.";
  }
  return "Are you sure you wish to remove the selected plugin?\r\n\r\nIts folder [" + folder +
         "] stays on disk: it is or holds the root, home or application-data folder. The plugin is only "
         "removed from the list of local plugins.";
}

}  // namespace

CPluginManagerDlg::CPluginManagerDlg(PluginManagerDlgHost* host, PluginManagerView* view)
    : m_pHost(host), m_pView(view) {}

void CPluginManagerDlg::SetOutput(std::string text) {
  m_output = std::move(text);
  if (m_pView) m_pView->SetOutputText(m_output);
}

void CPluginManagerDlg::AddRestartNoteIfDue() {
  if (m_bRestartRequired) SetOutput(m_output + kPluginRestartNote);
}

void CPluginManagerDlg::RefreshPluginList() {
  m_items.clear();
  m_records.clear();
  {
    CPluginManager registry(nullptr);
    registry.LoadPlugins(true);
    registry.GetPluginInfos(m_records);
  }
  for (size_t i = 0; i < m_records.size(); ++i) {
    PLUGIN_MANIFEST& r = *m_records[i];
    m_items.push_back({&r, std::to_string(i + 1), r.plugin_name, r.plugin_version, r.enabled ? "Yes" : "No"});
  }
  m_sort.Reset();
  SetOutput(m_records.empty() ? "No plugins installed.\r\n" : "Select a plugin to view its description.\r\n");
  AddRestartNoteIfDue();
  if (m_pView) m_pView->ReloadTable();
}

void CPluginManagerDlg::ShowPluginDetails(int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return;
  const PLUGIN_MANIFEST& r = *m_items[static_cast<size_t>(row)].record;
  SetOutput(PluginDetailsText(r, true));
  AddRestartNoteIfDue();
}

void CPluginManagerDlg::ApplySelectionAction(PluginSelectionAction action, int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) {
    MessageBox("Error", "Please select an entry from the list.", MessageBoxStyle::kCritical);
    return;
  }
  const PLUGIN_MANIFEST record = *m_items[static_cast<size_t>(row)].record;
  switch (action) {
    case PluginSelectionAction::kEnable:
    case PluginSelectionAction::kDisable:
      ReplaceBetweenMarkers(record.path, "<enabled>", "</enabled>",
                            action == PluginSelectionAction::kEnable ? "1" : "0");
      m_bRestartRequired = true;
      AddRestartNoteIfDue();
      break;
    case PluginSelectionAction::kViewInFinder:
      if (m_pView) m_pView->OpenFolder(GetPathDirectory(record.path));
      break;
    case PluginSelectionAction::kUninstall:
      Uninstall(record);
      break;
  }
  RefreshPluginList();
}

void CPluginManagerDlg::Uninstall(const PLUGIN_MANIFEST& record) {
  const PluginFolderRemoval removal = DecidePluginFolderRemoval(record.path, record.local);
  const std::string folder = GetPathDirectory(record.path);
  if (removal == PluginFolderRemoval::kKeep) {
    MessageBox("Error", ("The folder [" + folder + "] does not lie inside the plugin folder; nothing was removed.").c_str(),
               MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Confirm", UninstallQuestion(record, removal).c_str(), MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  if (removal == PluginFolderRemoval::kDelete) DeletePluginFolder(folder);
  RemoveLocalPlugin(record.path);
  m_bRestartRequired = true;
  AddRestartNoteIfDue();
}

void CPluginManagerDlg::OnInstallLocal() {
  if (!m_pView) return;
  const std::optional<std::string> chosen = m_pView->ChooseManifestFile();
  if (!chosen) return;
  if (LowerAscii(GetPathFilename(*chosen)) != "manifest.txt") {
    MessageBoxRequest alert;
    alert.caption = "Invalid File";
    alert.text = "Please select the plugin's \"manifest.txt\" file.";
    RunAlertRequest(alert);
    return;
  }
  LocalPluginMap map;
  ReadLocalPluginMap(map);
  if (map.count(*chosen) != 0) {
    MessageBox("Error", "Plugin is already installed.", MessageBoxStyle::kCritical);
    return;
  }
  map.emplace(*chosen, std::make_unique<PLUGIN_MANIFEST>());
  CreateDir(GetAppDataDir() + "/plugins");
  if (!WriteLocalPluginMap(map)) {
    MessageBox("Error", "Unable to write the list of local plugins.", MessageBoxStyle::kCritical);
    return;
  }
  map.clear();
  RefreshPluginList();
  m_bRestartRequired = true;
  AddRestartNoteIfDue();
}

void CPluginManagerDlg::OnDownloadPlugin() {
  if (m_pHost) m_pHost->ShowPluginDownload();
}

void CPluginManagerDlg::SortByColumn(const std::string& column) {
  m_sort.SortBy(m_items, column);
  if (m_pView) m_pView->ReloadTable();
}
