// CDatasetNavigatorDlg, the logic of the dataset navigator: the auto-run output folders found under a
// root folder, listed newest first with their review status and track counts; the chosen dataset goes
// to the track viewer and is marked on the sky-coverage chart; datasets are marked ready or reviewed,
// archived or deleted on disk. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/dataset_nav_entry.h"
#include "automation/dataset_navigator_host.h"
#include "automation/dataset_navigator_view.h"
#include "automation/my_item_dataset_navigator.h"
#include "automation/settings_dataset_navigator.h"
#include "automation/settings_dn2.h"
#include "core/wnd.h"
#include "review/track_viewer_host.h"
#include "ui/sky_coverage_source.h"

class CDatasetNavigatorDlg : public CWnd, public SkyCoverageSource, public TrackViewerNavigatorHost {
 public:
  // host is not owned and outlives this object.
  explicit CDatasetNavigatorDlg(DatasetNavigatorHost* host);
  // Takes the navigator back from the track viewer, which forgets the dataset.
  ~CDatasetNavigatorDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(DatasetNavigatorView* view) { m_pView = view; }
  // Reads the navigator settings and applies the button row of the second settings file.
  void Init();
  const SETTINGS_DATASET_NAVIGATOR& Settings() const { return m_settings; }

  // Lists the output folders under root (symbolic links are not followed), newest first.
  void LoadDatasets(const std::string& root);
  const std::vector<std::unique_ptr<DATASET_NAV_ENTRY>>& GetDatasetList() const { return m_datasets; }
  DATASET_NAV_ENTRY* GetCurrentDataset() const { return m_pCurrent; }
  const std::vector<MyItemDatasetNavigator>& GetItems() const { return m_items; }
  const std::vector<int>& GetSelectedRows() const { return m_selectedRows; }

  // The table's selection changed (rows ascending).
  void OnSelectionChanged(const std::vector<int>& rows);
  void SetMinConfidence(int level);
  // Sets the status (1 ready, 2 reviewed) of the selected rows and writes their "status.txt".
  void MarkSelected(int status);
  // Ask, then archive into the settings' folder or delete the selected datasets.
  void Archive();
  void Delete();
  // Archives (into archiveDir, when not empty) and deletes the folders of the selected datasets.
  void RemoveSelectedDatasets(const std::string& archiveDir, bool includeParent);
  // Sorts the rows by a column identifier and reloads the table.
  void SortItems(const std::string& column);
  // The button row from the record (the settings window's preview) or, with none, from the file.
  void ApplyDisplaySettings(const SETTINGS_DN2* settings);
  bool DisplayButtons() const { return m_bDisplayButtons; }
  void OnTimerRefreshConfig();
  void ShowSettingsWindow() { m_pHost->ShowSettingsWindow(); }

  // SkyCoverageSource.
  std::vector<SkyCoverageDataset> GetSkyCoverageDatasets() const override;
  void SelectNearest(double ra, double dec) override;
  // TrackViewerNavigatorHost.
  int GetMinConfidence() override { return m_settings.minConfidence; }
  bool HasCurrentDataset() override { return m_pCurrent != nullptr; }
  bool UseTargetName() override;

  // The text before the first '_' followed by exactly one character and then the end or another
  // '_'; the whole name when there is none.
  static std::string DatasetNavBaseName(const std::string& name);
  // Copies the tree of src into dst (created when missing); symbolic links are copied as links.
  // False when anything could not be copied.
  static bool CopyFolderTree(const std::string& src, const std::string& dst);

 private:
  void ClearList();
  void RebuildTable();
  void RefreshSkyCoverage(bool open);
  void ShowInTrackViewer(DATASET_NAV_ENTRY* entry);
  void ForgetInTrackViewer();
  // Archives and removes the record's folders; false (the folders kept, `problem` telling why)
  // when the parent may not be removed or a copy failed.
  bool RemoveDatasetFolders(const DATASET_NAV_ENTRY& entry, const std::string& archiveDir, bool includeParent,
                            std::string* problem);
  void SaveSettings();

  DatasetNavigatorHost* m_pHost;  // not owned
  DatasetNavigatorView* m_pView = nullptr;  // not owned
  bool m_bDisplayButtons = false;
  DATASET_NAV_ENTRY* m_pCurrent = nullptr;  // one of m_datasets
  SETTINGS_DATASET_NAVIGATOR m_settings = DefaultDatasetNavigatorSettings();
  std::vector<std::unique_ptr<DATASET_NAV_ENTRY>> m_datasets;
  std::vector<MyItemDatasetNavigator> m_items;
  std::vector<int> m_selectedRows;
  std::string m_rootLoaded;  // the root of the last load, empty before
};
