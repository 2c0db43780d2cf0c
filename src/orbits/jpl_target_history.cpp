// Reading, writing and updating the JPL Horizons target history.
#include "orbits/jpl_target_history.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/app_data_paths.h"
#include "core/name_list.h"
#include "orbits/fixed_item_list.h"
#include "platform/file_ptr.h"

namespace {

// Keeps the recent targets in a small binary file: a version word, then one fixed-size item per
// entry. Entries are copied to and from the items as raw bytes, so the layout of JPL_TARGET_ID is
// also the file format. Adding a target changes only the list in memory; the file follows when the
// caller saves.
std::string JplHistoryPath() { return GetAppDataDir() + "/" + kJplTargetHistoryFile; }

}  // namespace

void LoadJPLTargetHistory(std::vector<JPL_TARGET_ID>& history) {
  history.clear();
  std::unique_ptr<FILE, FileCloser> f(fopen(JplHistoryPath().c_str(), "rb"));
  if (!f) return;
  uint32_t version = 0;
  if (fread(&version, sizeof version, 1, f.get()) != 1 || version != kJplTargetHistoryVersion) return;
  std::vector<FixedItem> items;
  ReadFixedItemList(f.get(), items);
  for (const FixedItem& item : items) {
    // Entries are stored most recent first, so a longer file loses its oldest ones.
    if (history.size() == kJplTargetHistoryMax) break;
    JPL_TARGET_ID entry;
    std::memcpy(&entry, item.data(), sizeof entry);
    // The bytes come straight from the file and may fill all 256 places; the forced zero makes
    // later string reads stop inside the field.
    entry.target[sizeof entry.target - 1] = '\0';
    history.push_back(entry);
  }
}

bool SaveJPLTargetHistory(const std::vector<JPL_TARGET_ID>& history) {
  std::unique_ptr<FILE, FileCloser> f(fopen(JplHistoryPath().c_str(), "wb"));
  if (!f) return false;
  const uint32_t version = kJplTargetHistoryVersion;
  if (fwrite(&version, sizeof version, 1, f.get()) != 1) return false;
  std::vector<FixedItem> items(history.size());
  for (size_t i = 0; i < history.size(); ++i) std::memcpy(items[i].data(), &history[i], sizeof(JPL_TARGET_ID));
  return WriteFixedItemList(f.get(), items);
}

void AddJPLTargetHistory(std::vector<JPL_TARGET_ID>& history, const std::string& text, int type) {
  // Removing before adding keeps a text from appearing twice: A, B, C with C added again becomes
  // C, A, B. Trimming comes last, so choosing a known target again in a full list of 20 pushes
  // none out.
  RemoveNameFromList(text, history, &JPL_TARGET_ID::target);
  AddNameToList(text, type, history, &JPL_TARGET_ID::target, &JPL_TARGET_ID::targetType);
  TrimNameList(history, kJplTargetHistoryMax);
}
