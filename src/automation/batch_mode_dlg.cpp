// The batch window's logic.
#include "automation/batch_mode_dlg.h"

#include <algorithm>
#include <set>
#include <utility>

#include "automation/shell_word.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"

namespace {

bool WriteBatchText(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::string BatchModeScriptText(const std::string& program, const SETTINGS_BATCH_MODE& settings,
                                const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) {
    if (settings.runMode == 1) {
      text += DoubleQuotedShellWord(program) + " 17 " + (settings.runInBackground ? "1 " : "0 ") +
              DoubleQuotedShellWord(settings.luaScriptPath) + " " + DoubleQuotedShellWord(folder) + "\n";
    } else if (settings.runMode == 0) {
      text += DoubleQuotedShellWord(program) + " 1 " + DoubleQuotedShellWord(folder) + "\n";
    }
  }
  return text;
}

CBatchModeDlg::CBatchModeDlg(std::unique_ptr<DatasetLauncher> launcher, std::string program)
    : m_launcher(std::move(launcher)), m_program(std::move(program)) {}

void CBatchModeDlg::Changed() {
  if (m_pView) m_pView->ReloadTable();
}

void CBatchModeDlg::AddDirectories(const std::vector<std::string>& folders) {
  m_arrItems.insert(m_arrItems.end(), folders.begin(), folders.end());
  Changed();
}

void CBatchModeDlg::AddPreviousDirectories() {
  std::string text;
  if (!ReadTextFile(GetAppDataDir() + "/" + kBatchModeSavedListFile, text)) {
    MessageBox("Error", "No previous directories found.", MessageBoxStyle::kCritical);
    return;
  }
  const char* cursor = text.c_str();
  char line[4096];
  while (ReadLineFromMemory(line, sizeof line, &cursor)) {
    StripLineEnd(line);
    m_arrItems.emplace_back(line);
  }
  Changed();
}

void CBatchModeDlg::RemoveSelected(const std::vector<int>& rows) {
  if (rows.empty()) return;
  const std::set<int> chosen(rows.begin(), rows.end());
  std::vector<std::string> kept;
  for (size_t i = 0; i < m_arrItems.size(); ++i) {
    if (!chosen.count(static_cast<int>(i))) kept.push_back(m_arrItems[i]);
  }
  m_arrItems = std::move(kept);
  Changed();
}

bool CBatchModeDlg::WriteBatchScript(const SETTINGS_BATCH_MODE& settings, std::string* scriptPath) {
  *scriptPath = GetAppDataDir() + "/" + kBatchModeScriptFile;
  return WriteBatchText(*scriptPath, BatchModeScriptText(m_program, settings, m_arrItems));
}

void CBatchModeDlg::SaveDirectoryList() {
  std::string text;
  for (const std::string& folder : m_arrItems) text += folder + "\r\n";
  WriteBatchText(GetAppDataDir() + "/" + kBatchModeSavedListFile, text);
}

bool CBatchModeDlg::Begin() {
  SETTINGS_BATCH_MODE settings;
  LoadBatchModeSettings(&settings);
  std::string script;
  if (!WriteBatchScript(settings, &script)) {
    MessageBox("Error", "Unable to create script file.", MessageBoxStyle::kCritical);
    return false;
  }
  SaveDirectoryList();
  // The shell reads the script itself, so it needs no execute bit; it outlives this program.
  std::string error;
  const int pid = m_launcher->Start({"/bin/bash", script}, &error);
  if (pid <= 0) {
    MessageBox("Error", ("Unable to start the batch: " + error).c_str(), MessageBoxStyle::kCritical);
    return false;
  }
  m_launcher->Release(pid);
  return true;
}
