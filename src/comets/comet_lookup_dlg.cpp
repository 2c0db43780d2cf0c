// The comet lookup window's logic.
#include "comets/comet_lookup_dlg.h"

#include <fstream>
#include <iterator>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "core/message_box.h"
#include "core/name_list.h"

namespace {

// Keeps the history of looked-up names in a file, offers it in the combo and hands the chosen name
// to the host. OnDownload disables the button before it asks the host, so each started lookup has
// to end in OnLookupFinished to enable it again.
std::string CometLookupHistoryPath() { return GetAppDataDir() + "/" + kCometLookupHistoryFile; }

}  // namespace

void CCometLookupDlg::OnInitDialog() {
  LoadHistory();
  FillNameCombo();
}

void CCometLookupDlg::LoadHistory() {
  m_history.clear();
  std::ifstream in(CometLookupHistoryPath(), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ByteReader reader(bytes);
  uint32_t version = 0;
  int32_t count = 0;
  // A missing file yields no bytes, so the first read fails and the history stays empty, as it
  // does for another version.
  if (!reader.Read(version) || version != kCometLookupHistoryVersion || !reader.Read(count) || count < 0) return;
  for (int32_t i = 0; i < count && m_history.size() < kCometLookupHistoryMax; ++i) {
    COMET_LOOKUP_NAME entry{};
    if (!reader.ReadRecord(entry)) break;
    // FillNameCombo reads the name as a C string, so a record from the file must end in a zero.
    entry.name[sizeof entry.name - 1] = '\0';
    m_history.push_back(entry);
  }
}

void CCometLookupDlg::SaveHistory() const {
  ByteWriter writer;
  writer.Write<uint32_t>(kCometLookupHistoryVersion);
  writer.Write<int32_t>(static_cast<int32_t>(m_history.size()));
  for (const COMET_LOOKUP_NAME& entry : m_history) writer.WriteRecord(entry);
  WriteFileAtomic(CometLookupHistoryPath(), std::span(writer.Bytes()));
}

void CCometLookupDlg::FillNameCombo() {
  std::vector<std::string> names;
  for (const COMET_LOOKUP_NAME& entry : m_history) names.emplace_back(entry.name);
  if (!m_history.empty()) m_value = m_history.front().value;
  m_pView->SetComboItems(names, names.empty() ? std::string() : names.front());
}

void CCometLookupDlg::OnDownload() {
  // Names longer than the history's field are cut to it.
  m_name = m_pView->GetComboText().substr(0, 1023);
  if (m_name.empty()) {
    MessageBox("Error", "Please specify an object name", MessageBoxStyle::kCritical);
    return;
  }
  // Removed before it is added, so a repeated name does not take two places.
  RemoveNameFromList(m_name, m_history);
  AddNameToList(m_name, 0, m_history);
  TrimNameList(m_history, kCometLookupHistoryMax);
  SaveHistory();
  FillNameCombo();
  m_pView->SetDownloadButton(false, "Downloading...");
  // No result will follow a lookup that did not start, so the button is given back here.
  if (!m_pHost->StartCOBSLookup(m_name)) OnLookupFinished();
}

void CCometLookupDlg::OnLookupFinished() { m_pView->SetDownloadButton(true, "Download"); }
