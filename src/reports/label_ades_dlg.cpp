// The ADES label dialog's checks and its track-id counter.
#include "reports/label_ades_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "reports/provisional_designation.h"
#include "reports/report_text_utils.h"

namespace {

// A run of digits outside 3 to 100 is treated as no run at all, so "AB12" neither counts up nor
// reaches the counter file.
constexpr int kTrailingRunMin = 3;
constexpr int kTrailingRunMax = 100;

// Reading and writing share this path, so the id stored by one OK is the one the next opening
// finds.
std::string TrackIdCounterPath() {
  std::string path;
  GetAppDataFilePath(kTrackIdCounterFileName, path);
  return path;
}

// Null becomes an empty preset. The cut at 49 is looser than what OK accepts, so a preset of 13 to
// 49 characters is shown in full and it is the length checks in Accept that refuse it.
std::string PresetText(const char* text) {
  std::string out = text != nullptr ? text : "";
  if (out.size() > kLabelPresetMax) out.resize(kLabelPresetMax);
  return out;
}

// A "|" would split a PSV field and a control character breaks the fixed columns of a report line.
bool IsSafeLabel(const std::string& text) {
  // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative,
  // compare below 0x20 and get accented or UTF-8 text refused.
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '|' || u < 0x20 || u == 0x7F;
  });
}

// Returns false so that a check in Accept can report and leave in one statement.
bool LabelError(const char* text) {
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

}  // namespace

std::string ReadTrackIdCounter() {
  std::string bytes;
  // A file of another size counts as no counter. The empty result makes IncrementTrackID start
  // again at "ABC0001".
  if (!ReadTextFile(TrackIdCounterPath(), bytes) || bytes.size() != kTrackIdCounterFileSize) return {};
  // Without a zero byte find gives npos, and the minimum then limits the id to the first 29 bytes.
  const size_t end = std::min(bytes.find('\0'), kTrackIdCounterFileSize - 1);
  return bytes.substr(0, end);
}

bool WriteTrackIdCounter(const std::string& trackId) {
  // The zero fill supplies both terminator and padding. As at most 29 bytes are copied, the last
  // byte stays zero: "ABC0007" becomes 7 characters and 23 zeros.
  std::vector<uint8_t> bytes(kTrackIdCounterFileSize, 0);
  const size_t n = std::min(trackId.size(), kTrackIdCounterFileSize - 1);
  std::memcpy(bytes.data(), trackId.data(), n);
  return WriteFileAtomic(TrackIdCounterPath(), bytes);
}

void CLabelADESDlg::SetPresets(const char* permID, const char* provID) {
  m_presetPermID = PresetText(permID);
  m_presetProvID = PresetText(provID);
  if (!IsProvisionalDesignation(m_presetProvID.c_str())) m_presetProvID.clear();
}

void CLabelADESDlg::SetPresetTrackID(const char* trackID) { m_presetTrackID = PresetText(trackID); }

// Passing false changes nothing, so a flag set earlier survives; only ToggleAutoIncrement can
// clear it.
void CLabelADESDlg::DisableAutoIncrement(bool disable) {
  if (disable) m_bAutoIncrementDisabled = true;
}

// The file holds the last accepted id, so it is advanced before being shown: "ABC0007" is proposed
// as "ABC0008". Nothing is written here, so opening the dialog without an accepted OK uses up no
// id.
LABEL_ADES_FIELDS CLabelADESDlg::Open() {
  m_trackID = ReadTrackIdCounter();
  m_permID.clear();
  m_provID.clear();
  IncrementTrackID(m_trackID);
  LABEL_ADES_FIELDS fields;
  fields.permID = m_permID;
  fields.provID = m_provID;
  fields.trackID = m_trackID;
  // One preset is enough to replace both designation fields, so the two shown belong to the same
  // caller's object.
  if (!m_presetPermID.empty() || !m_presetProvID.empty()) {
    fields.permID = m_presetPermID;
    fields.provID = m_presetProvID;
  }
  if (!m_presetTrackID.empty()) fields.trackID = m_presetTrackID;
  fields.autoIncrementDisabled = m_bAutoIncrementDisabled;
  if (m_pView) m_pView->ShowLabelFields(fields);
  return fields;
}

// The members take the typed texts while the checks are still running, so the getters give
// accepted values only after a true result.
bool CLabelADESDlg::Accept(const std::string& permID, const std::string& provID, const std::string& trackID) {
  if (permID.size() > kLabelTypedMax) return LabelError("PermID cannot exceed 45 characters");
  m_permID = permID;
  if (provID.size() > kLabelTypedMax) return LabelError("ProvID cannot exceed 45 characters");
  m_provID = provID;
  if (trackID.size() > kLabelTypedMax) return LabelError("trkID cannot exceed 45 characters");
  m_trackID = trackID;
  // Trimming comes before the 12, 15 and 8 character limits, so blanks around a designation do not
  // count against them.
  TrimSpaces(m_permID);
  TrimSpaces(m_provID);
  TrimSpaces(m_trackID);
  if (m_permID.size() > kPermIdMax) return LabelError("Permanent designation must not exceed 12 characters");
  if (m_provID.size() > kProvIdMax) return LabelError("Provisional designation must not exceed 15 characters");
  if (m_trackID.size() > kTrackIdMax) return LabelError("Track ID must not exceed 8 characters");
  if (!IsSafeLabel(m_permID) || !IsSafeLabel(m_provID) || !IsSafeLabel(m_trackID)) {
    return LabelError("Designations and track ID must not contain '|' or control characters");
  }
  if (m_permID.empty() && m_provID.empty() && m_trackID.empty()) {
    return LabelError("Please specify a permanent, provisional, or track ID");
  }
  int digits = 0;
  uint64_t number = 0;
  GetTrailingNumber(m_trackID, &digits, &number);
  // Only an id that IncrementTrackID can advance is worth storing. The result of OK does not
  // depend on whether this write succeeds.
  if (digits >= kTrailingRunMin && !m_bAutoIncrementDisabled) WriteTrackIdCounter(m_trackID);
  return true;
}

void CLabelADESDlg::GetTrailingNumber(const std::string& text, int* count, uint64_t* number) {
  *count = 0;
  *number = 0;
  if (text.size() < static_cast<size_t>(kTrailingRunMin)) return;
  size_t start = text.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  // For "ABC0012" the scan stops at start 3, giving a run of 4 and the value 12.
  const size_t run = text.size() - start;
  if (run < static_cast<size_t>(kTrailingRunMin) || run > static_cast<size_t>(kTrailingRunMax)) return;
  uint64_t value = 0;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  for (size_t i = start; i < text.size(); ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // The comparison tells beforehand whether value * 10 + digit would pass the 64-bit maximum.
    // Once the value is at the maximum the test holds for every further digit, so it stays there.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  *count = static_cast<int>(run);
  *number = value;
}

void CLabelADESDlg::IncrementTrackID(std::string& text) {
  if (text.empty()) {
    text = "ABC0001";
    return;
  }
  int digits = 0;
  uint64_t number = 0;
  GetTrailingNumber(text, &digits, &number);
  if (digits < kTrailingRunMin) return;
  // Counting on the digits themselves keeps the width and wraps all nines to zeros, for runs of
  // any length.
  for (size_t i = text.size(); i > text.size() - static_cast<size_t>(digits); --i) {
    // Nines turn to zero and carry to the left until a smaller digit takes the carry: "ABC0199"
    // becomes "ABC0200". The carry never reaches the letters, so "ABC999" becomes "ABC000".
    char& c = text[i - 1];
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
}
