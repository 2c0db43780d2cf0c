// CBatchModeDlg, the logic of the batch window: a list of dataset folders that one shell script,
// "batch_mode_script.sh" in the application-data folder, runs one after the other, each in a
// further instance of the program; the list is saved so that it can be taken up again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/batch_mode_settings.h"
#include "automation/dataset_launcher.h"
#include "core/wnd.h"

constexpr const char* kBatchModeScriptFile = "batch_mode_script.sh";
constexpr const char* kBatchModeSavedListFile = "settings_batch_mode_saved_directories.txt";

// What the batch logic asks of its window. Main thread.
class BatchModeView {
 public:
  virtual ~BatchModeView() = default;
  // The list changed: show Items() again and refresh the buttons.
  virtual void ReloadTable() = 0;
};

// The script text: one line per folder, each word double-quoted for the shell where it is a path.
std::string BatchModeScriptText(const std::string& program, const SETTINGS_BATCH_MODE& settings,
                                const std::vector<std::string>& folders);

class CBatchModeDlg : public CWnd {
 public:
  // The launcher starts the script's shell; `program` is the executable each line runs.
  CBatchModeDlg(std::unique_ptr<DatasetLauncher> launcher, std::string program);
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(BatchModeView* view) { m_pView = view; }
  const std::vector<std::string>& Items() const { return m_arrItems; }

  void AddDirectories(const std::vector<std::string>& folders);
  // Appends the saved list, empty lines included; "No previous directories found." without one.
  void AddPreviousDirectories();
  // Removes the folders of these rows.
  void RemoveSelected(const std::vector<int>& rows);
  // Writes the script, saves the list and starts "/bin/bash SCRIPT" detached; false after an error box.
  bool Begin();
  // The script path on success.
  bool WriteBatchScript(const SETTINGS_BATCH_MODE& settings, std::string* scriptPath);
  void SaveDirectoryList();

 private:
  void Changed();

  std::unique_ptr<DatasetLauncher> m_launcher;
  std::string m_program;
  std::vector<std::string> m_arrItems;
  BatchModeView* m_pView = nullptr;
};
