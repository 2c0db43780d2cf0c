// The TLE store's files and its in-memory list.
#include "satellites/tle_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "satellites/artsat_paths.h"
#include "satellites/tle_columns.h"
#include "satellites/tle_file.h"
#include "satellites/tle_record.h"

namespace {

// Keeps each TLE as a text file named by its id, beside a binary list of summary records and a
// text file with the next id. TleStore changes its items in memory and then rewrites the whole
// list file. An element set's text goes to disk first and its summary is read back from that file,
// so the list describes what was stored. Load has to run before the first change, because a save
// replaces the stored list with whatever the items then are. The custom match export reads the
// list from disk instead.
constexpr const char* kListFileName = "list-tles.dat";
constexpr const char* kNextIdFileName = "next_id.txt";

bool WriteStoreFile(const std::string& path, std::string_view text, bool createFolder) {
  // The empty name gives the path of the store folder itself, which has to exist before the file
  // can be written into it.
  if (createFolder) CreateDir(GetTLEStoreFilePath(""));
  return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

std::string GetTLEStoreFilePath(const std::string& name) { return GetTLEPropagatorRequestPath(name); }

std::string GetTLEFilePath(int id) {
  char name[32];
  // Seven digits is a minimum width: id 12345678 gives "tle-12345678.txt", and the longest int
  // still fits the buffer.
  std::snprintf(name, sizeof name, "tle-%07i.txt", id);
  return GetTLEStoreFilePath(name);
}

std::string TLEFileText(std::string_view name, std::string_view line1, std::string_view line2) {
  std::string text;
  // An empty name still produces its CR LF, so the element lines stay the second and third lines
  // of the file.
  for (std::string_view line : {name, line1, line2}) {
    text += TLELineUpToEnd(line);
    text += "\r\n";
  }
  return text;
}

bool SaveTLEFile(int id, std::string_view text) { return WriteStoreFile(GetTLEFilePath(id), text, true); }

bool ReloadTLEItem(int id, MY_TLE_LIST_ITEM* item, bool clear) {
  return ReadTLEFile(GetTLEFilePath(id), item, clear);
}

void DeleteTLEFile(int id) { DeleteFileIfExists(GetTLEFilePath(id)); }

int ReadNextTLEId() {
  std::string text;
  if (!ReadTextFile(GetTLEStoreFilePath(kNextIdFileName), text)) return 1;
  text.resize(std::min<std::size_t>(text.size(), 1024));
  // Text that does not start with a number gives 0, which NextFreeTLEId raises to 1.
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

bool WriteNextTLEId(int id) {
  return WriteStoreFile(GetTLEStoreFilePath(kNextIdFileName), std::to_string(id) + "\r\n", true);
}

int NextFreeTLEId(const std::vector<MY_TLE_LIST_ITEM>& list) {
  // With 5 in the id file and stored ids 3 and 9, next starts at 5, stays 5 after id 3 and becomes
  // 10 after id 9.
  int next = std::max(ReadNextTLEId(), 1);
  for (const MY_TLE_LIST_ITEM& item : list) next = std::max(next, item.store_id + 1);
  return next;
}

bool LoadTLEList(std::vector<MY_TLE_LIST_ITEM>* list) {
  list->clear();
  std::string bytes;
  if (!ReadTextFile(GetTLEStoreFilePath(kListFileName), bytes)) return false;
  ByteReader reader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  uint32_t version = 0, count = 0;
  if (!reader.Read(version) || !reader.Read(count)) return false;
  if (version != kTLEListVersion || count >= kTLEListCountLimit) return false;
  // A short file gives the whole records it holds; the count never sizes the list by itself.
  const std::size_t present = std::min<std::size_t>(count, reader.Remaining() / sizeof(MY_TLE_LIST_ITEM));
  // If the count says 5 but the bytes hold two and a half records, present is 2, so the loop below
  // reads only complete records.
  list->resize(present);
  for (MY_TLE_LIST_ITEM& item : *list) reader.ReadRecord(item);
  return true;
}

bool SaveTLEList(const std::vector<MY_TLE_LIST_ITEM>& list) {
  const std::string folder = GetTLEStoreFilePath("");
  // During an addition the folder is already there, because SaveTLEFile creates it before the list
  // is saved.
  if (!DirExists(folder)) return false;
  ByteWriter writer;
  writer.Write<uint32_t>(kTLEListVersion);
  writer.Write<uint32_t>(static_cast<uint32_t>(list.size()));
  for (const MY_TLE_LIST_ITEM& item : list) writer.WriteRecord(item);
  return WriteFileAtomic(GetTLEStoreFilePath(kListFileName), writer.Bytes());
}

void SetTLELabel(MY_TLE_LIST_ITEM* item, std::string_view text, std::size_t maxChars) {
  // The last byte of the field is never copied into, so the zeroing below leaves a terminating NUL
  // even after a cut label.
  const std::size_t n = std::min({text.size(), maxChars, sizeof item->label - 1});
  std::memset(item->label, 0, sizeof item->label);
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (n > 0) std::memcpy(item->label, text.data(), n);
}

void AppendTLEFileText(const MY_TLE_LIST_ITEM& item, std::string* out) {
  std::string text;
  if (ReadTextFile(GetTLEFilePath(item.store_id), text)) *out += text;
}

bool AppendTLEFileLine(int id, std::string* out) {
  std::string text;
  if (!ReadTextFile(GetTLEFilePath(id), text)) return false;
  *out += text;
  *out += "\r\n";
  return true;
}

bool WriteCustomMatchFile(std::string* path, bool write) {
  *path = GetAppDataDir() + "/tle_custom_match.txt";
  if (!write) return true;
  std::vector<MY_TLE_LIST_ITEM> list;
  // A list that cannot be read leaves no items, and the export is then written as an empty file.
  LoadTLEList(&list);
  std::string text;
  for (const MY_TLE_LIST_ITEM& item : list) {
    if (item.artsat_match != 1) continue;
    AppendTLEFileText(item, &text);
    text += "\r\n";
  }
  return WriteStoreFile(*path, text, false);
}

void TleStore::Load() { LoadTLEList(&items_); }

TleStore::AddResult TleStore::Add(std::string_view text, std::string_view label, int* id) {
  const int newId = NextFreeTLEId(items_);
  if (!SaveTLEFile(newId, text)) return AddResult::kNotWritten;
  MY_TLE_LIST_ITEM item;
  if (!ReloadTLEItem(newId, &item, true)) return AddResult::kRejected;
  item.store_id = newId;
  // The id file moves on only once the text was accepted. After a rejection the next addition
  // therefore gets the same id and overwrites the refused file.
  WriteNextTLEId(newId + 1);
  SetTLELabel(&item, label, kTLELabelMaxChars);
  items_.push_back(item);
  SaveTLEList(items_);
  if (id != nullptr) *id = newId;
  return AddResult::kAdded;
}

void TleStore::DeleteSelected() {
  // erase_if calls the predicate exactly once per item, so the file deletion inside it runs once
  // for each removed item. The id file is left alone, which keeps the ids of deleted items from
  // being given out again.
  std::erase_if(items_, [](const MY_TLE_LIST_ITEM& item) {
    if (item.selected == 0) return false;
    DeleteTLEFile(item.store_id);
    return true;
  });
  SaveTLEList(items_);
}

int TleStore::SetSelection(const std::vector<std::size_t>& indices) {
  // The new selection replaces the old one entirely. The flags change only in memory here and
  // reach the list file with the next save.
  for (MY_TLE_LIST_ITEM& item : items_) item.selected = 0;
  int count = 0;
  for (std::size_t index : indices) {
    if (index >= items_.size()) continue;
    items_[index].selected = 1;
    ++count;
  }
  return count;
}

void TleStore::SetArtSatMatchOfSelected(bool on) {
  for (MY_TLE_LIST_ITEM& item : items_)
    if (item.selected != 0) item.artsat_match = on ? 1 : 0;
  SaveTLEList(items_);
}

bool TleStore::AssignLabelToSelected(std::string_view label) {
  bool any = false;
  for (MY_TLE_LIST_ITEM& item : items_) {
    if (item.selected == 0) continue;
    SetTLELabel(&item, label, kTLEAssignedLabelMaxChars);
    any = true;
  }
  // Without a selected item nothing changed, so the list file is not rewritten.
  if (any) SaveTLEList(items_);
  return any;
}

bool TleStore::WriteRefreshRequest(std::vector<int>* ids) const {
  ids->clear();
  if (!DirExists(GetTLEStoreFilePath(""))) return false;
  // The first line is the list version in decimal, 131071; each further line is "id,catalogue
  // number,designator".
  std::string text = std::to_string(kTLEListVersion) + "\r\n";
  for (const MY_TLE_LIST_ITEM& item : items_) {
    if (item.selected == 0) continue;
    MY_TLE_LIST_ITEM copy = item;  // terminates the text fields whatever the file held
    copy.catalogue_number[sizeof copy.catalogue_number - 1] = '\0';
    copy.designator[sizeof copy.designator - 1] = '\0';
    text += std::to_string(item.store_id) + "," + copy.catalogue_number + "," + copy.designator + "\r\n";
    ids->push_back(item.store_id);
  }
  return WriteStoreFile(GetTLEStoreFilePath("000-request-refresh.txt"), text, false);
}

int TleStore::ApplyRefreshResults(const ArtSatPosList& results, const std::vector<int>& requestedIds) {
  int replaced = 0;
  for (const ARTSAT_POS& result : results) {
    if (!result.tleInfo) continue;
    const ARTSAT_TLE_INFO& info = *result.tleInfo;
    const int id = info.storeId;
    const bool requested = std::find(requestedIds.begin(), requestedIds.end(), id) != requestedIds.end();
    const bool stored = std::any_of(items_.begin(), items_.end(), [id](const MY_TLE_LIST_ITEM& item) { return item.store_id == id; });
    // Both tests are needed: the first drops answers for ids this query did not ask for, the
    // second those for items deleted since the request, whose files would otherwise reappear
    // without a list entry.
    if (!requested || !stored) continue;
    // strnlen bounds the length by the field, so a text that fills it without a NUL is not read
    // past its end.
    const std::string_view nameLine(info.nameLine, strnlen(info.nameLine, sizeof info.nameLine));
    const std::string_view line1(info.line1, strnlen(info.line1, sizeof info.line1));
    const std::string_view line2(info.line2, strnlen(info.line2, sizeof info.line2));
    TLE_RECORD tle{};
    // Only negative results are refused; a pair with a checksum mismatch (1 to 3) is still stored.
    if (ParseTLE(TLELineUpToEnd(line1), TLELineUpToEnd(line2), &tle) < 0) continue;
    if (!SaveTLEFile(id, TLEFileText(nameLine, line1, line2))) continue;
    for (MY_TLE_LIST_ITEM& item : items_) {
      if (item.store_id != id) continue;
      // The summary is read again from the file just written; clear is false because the item
      // keeps its id, label and flags.
      ReloadTLEItem(id, &item, false);
      item.refreshed = 1;
    }
    ++replaced;
  }
  SaveTLEList(items_);
  return replaced;
}

bool TleStore::WriteSelectedRequest(bool firstOnly) const {
  std::string text;
  for (const MY_TLE_LIST_ITEM& item : items_) {
    if (item.selected == 0) continue;
    // An unreadable TLE file adds nothing, not even an empty line. With firstOnly the loop still
    // stops at that item, so the request is then empty.
    AppendTLEFileLine(item.store_id, &text);
    if (firstOnly) break;
  }
  return WriteStoreFile(GetTLEPropagatorFilePath(), text, false);
}

std::optional<std::string> TleStore::FirstSelectedText() const {
  for (const MY_TLE_LIST_ITEM& item : items_) {
    if (item.selected == 0) continue;
    std::string text;
    // Later selected items are not tried when the first one's file cannot be read.
    if (!ReadTextFile(GetTLEFilePath(item.store_id), text)) return std::nullopt;
    return text;
  }
  return std::nullopt;
}
