// The download window's logic and its list of recent names.
#include "orbits/download_obs_dlg.h"

#include <algorithm>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/debug_log.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/message_box.h"
#include "core/message_codes.h"

namespace {

// Runs the download window between two interfaces: the view shows names, source and button, while
// the host performs downloads and opens their result. OnInitDialog loads the saved list and starts
// the button check. OnOK puts the typed name at the front, saves the list and starts a download
// with this dialog as receiver; the outcome returns through HandleMessage. m_entries is kept
// newest first, and m_source holds the source the next download will use.
std::string DownloadObsConfPath() { return GetAppDataDir() + "/" + kDownloadObsConfFile; }

std::string DownloadObsEntryName(const DOWNLOAD_OBS_ENTRY& entry) { return std::string(entry.name, strnlen(entry.name, 256)); }

}  // namespace

bool ReadDownloadObsList(const std::string& path, DownloadObsEntries& list) {
  list.clear();
  std::string bytes;
  if (!ReadTextFile(path, bytes)) return false;
  ByteReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  uint32_t version = 0;
  uint32_t count = 0;
  // The count is read after the version has matched, so a foreign file's bytes are not taken for a
  // count.
  if (!reader.Read(version) || version != kDownloadObsConfVersion || !reader.Read(count)) return false;
  // A count larger than the file holds is bounded by what is there.
  const size_t available = reader.Remaining() / sizeof(DOWNLOAD_OBS_ENTRY);
  // The division drops a partial last entry: 530 remaining bytes give two entries of 260, even if
  // the count says three.
  for (size_t i = 0; i < std::min<size_t>(count, available); ++i) {
    auto entry = std::make_unique<DOWNLOAD_OBS_ENTRY>();
    reader.ReadRecord(*entry);
    // A stored name may fill all 256 bytes, so a terminator is forced before the text is used.
    entry->name[sizeof entry->name - 1] = '\0';
    list.push_back(std::move(entry));
  }
  return true;
}

bool WriteDownloadObsList(const std::string& path, const DownloadObsEntries& list) {
  ByteWriter writer;
  writer.Write(kDownloadObsConfVersion);
  writer.Write(static_cast<uint32_t>(list.size()));
  for (const auto& entry : list) writer.WriteRecord(*entry);
  return WriteFileAtomic(path, writer.Bytes());
}

void RememberDownloadObsName(DownloadObsEntries& list, const std::string& name, int32_t source) {
  // Erasing before inserting keeps the name unique in the list, whatever source it had before. The
  // comparison is exact, including case.
  std::erase_if(list, [&](const auto& entry) { return DownloadObsEntryName(*entry) == name; });
  auto entry = std::make_unique<DOWNLOAD_OBS_ENTRY>();
  // Entries go to the file as raw bytes, so the space behind the name must be zero.
  std::memset(entry.get(), 0, sizeof(DOWNLOAD_OBS_ENTRY));
  CopyTextBounded(entry->name, name.c_str(), sizeof entry->name);
  entry->source = source;
  list.insert(list.begin(), std::move(entry));
  if (list.size() > kDownloadObsRecentMax) list.resize(kDownloadObsRecentMax);
}

CDownloadObsDlg::CDownloadObsDlg(DownloadObsHost& host, DownloadObsView& view) : m_host(host), m_view(view) {}

void CDownloadObsDlg::OnInitDialog() {
  // The result can be ignored because a failed read leaves the list empty.
  ReadDownloadObsList(DownloadObsConfPath(), m_entries);
  UpdateControls();
  UpdateOkButton();
  m_timerCheckDownload.Start(0.5, true, [this] { UpdateOkButton(); });
}

void CDownloadObsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  WriteDebugLog("CDownloadObsDlg::HandleMessage is called");
  if (code != MSG_OBS_DOWNLOADED) return;
  // A non-zero wParam means success, and lParam is then passed on as the kind of result.
  if (wParam != 0) {
    m_host.ShowDownloadedObservations(lParam);
  } else {
    MessageBox("Error", "Download failed", MessageBoxStyle::kCritical);
  }
}

void CDownloadObsDlg::UpdateControls() {
  std::vector<std::string> names;
  for (const auto& entry : m_entries) names.push_back(DownloadObsEntryName(*entry));
  m_view.SetRecentNames(names);
  // With an empty list the name text and m_source keep their values.
  if (!m_entries.empty()) {
    m_view.SetNameText(names.front());
    m_source = m_entries.front()->source;
  }
  m_view.SetSourceRadios(m_source);
}

void CDownloadObsDlg::OnNameChosen(int index) {
  // The index is valid for m_entries because UpdateControls fills the view's names in the same
  // order.
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_source = m_entries[index]->source;
  m_view.SetSourceRadios(m_source);
}

void CDownloadObsDlg::OnSourceChosen(int32_t source) { m_source = source; }

void CDownloadObsDlg::OnOK() {
  const std::string name = m_view.GetNameText();
  if (name.empty()) {
    MessageBox("Error", "Please specify an object name", MessageBoxStyle::kCritical);
    return;
  }
  RememberDownloadObsName(m_entries, name, m_source);
  WriteDownloadObsList(DownloadObsConfPath(), m_entries);
  // Disables the button at once instead of waiting for the next timer check.
  m_view.SetOkButton(false, "Downloading...");
  UpdateControls();
  m_host.BeginDownload(name, this, 0, m_source == kDownloadSourceNEOCP, true);
}

void CDownloadObsDlg::UpdateOkButton() {
  const bool running = m_host.IsDownloadRunning();
  m_view.SetOkButton(!running, running ? "Downloading..." : "OK");
}
