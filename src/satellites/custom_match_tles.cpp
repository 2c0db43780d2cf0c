// The export of the TLEs marked for matching.
#include "satellites/custom_match_tles.h"

#include <atomic>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"

namespace {

std::atomic<CustomMatchTleStore*> g_customMatchStore{nullptr};

}  // namespace

void SetCustomMatchTleStore(CustomMatchTleStore* store) { g_customMatchStore.store(store); }

bool WriteCustomMatchTLEs(std::string* path, bool write) {
  *path = GetAppDataDir() + "/tle_custom_match.txt";
  if (!write) return true;
  CustomMatchTleStore* store = g_customMatchStore.load();
  if (store != nullptr) return store->WriteCustomMatchFile(*path);
  return WriteFileAtomic(*path, {});
}
