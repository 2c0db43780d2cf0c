// Loading the element store: caches, text files, the automatic update and the owner's messages.
#include "orbits/mpcorb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "orbits/asteroid_line.h"
#include "orbits/elements_cache.h"
#include "orbits/elements_comet.h"
#include "orbits/load_progress_sink.h"
#include "platform/file_ptr.h"

namespace {

constexpr const char* kLoadingText = "Loading Known Objects...";
// Seconds between updates: 4, 8, 12, 24, 48 and 72 hours, chosen by a setting that counts from 1.
constexpr int64_t kAutoUpdateIntervals[] = {14400, 28800, 43200, 86400, 172800, 259200};

std::string AppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

// The line without its line end.
std::string_view WithoutLineEnd(const char* buffer) {
  // The view points into the caller's buffer, so it holds only until the next line is read into
  // it.
  std::string_view line(buffer);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// An index outside 1 to 6 means no automatic update, and a time of 0 for either list makes one due
// at once. Otherwise the older list decides: with index 4 (86400 s), asteroids updated 90000 s ago
// and comets 1000 s ago give 90000, so an update is due.
bool IsAutoUpdateDue(int intervalIndex, int64_t lastAsteroid, int64_t lastComet, int64_t now) {
  if (intervalIndex < 1 || intervalIndex > 6) return false;
  if (lastAsteroid == 0 || lastComet == 0) return true;
  const int64_t elapsed = std::max(now - lastAsteroid, now - lastComet);
  return kAutoUpdateIntervals[intervalIndex - 1] <= elapsed;
}

MPCORB::MPCORB() = default;

// Tasks of the group hold a pointer to this store, so it waits for them before its members go.
MPCORB::~MPCORB() { m_work.Wait(); }

void MPCORB::SetOwnerWnd(CWnd* wnd) {
  std::lock_guard<std::mutex> lock(m_ownerMutex);
  m_owner = WndHandle(wnd);
}

void MPCORB::SetAutoUpdate(MPCORB_AUTO_UPDATE autoUpdate) {
  std::lock_guard<std::mutex> lock(m_ownerMutex);
  m_autoUpdate = std::move(autoUpdate);
}

void MPCORB::SetPrecisePositionSource(PrecisePositionSource source) {
  std::lock_guard<std::mutex> lock(m_ownerMutex);
  m_precise = std::move(source);
}

bool MPCORB::HasPrecisePositionSource() const {
  std::lock_guard<std::mutex> lock(m_ownerMutex);
  return static_cast<bool>(m_precise);
}

void MPCORB::PostToOwner(int64_t code) {
  WndHandle owner;
  {
    // Only the copy of the handle is made under the lock; delivery happens outside it, so
    // SetOwnerWnd is not held up by a message on its way.
    std::lock_guard<std::mutex> lock(m_ownerMutex);
    owner = m_owner;
  }
  owner.Deliver(MessageEnvelope::Plain(MSG_MPCORB_LOADED, 0, code), MessageDelivery::kPost);
}

bool MPCORB::BeginLoad(bool force) {
  m_bForceReparse = force;
  // The exchange tests and sets the flag in one step, so of two callers only one can start a load.
  if (m_bLoading.exchange(true)) {
    MessageBox("Error", "Loading in progress -- please wait", MessageBoxStyle::kCritical);
    return false;
  }
  m_work.Async([this] {
    {
      // LoadFile takes this mutex again on the same thread, which is why it is recursive. Holding
      // it here keeps the update and the load together, with no uncertainty load slipping in
      // between.
      std::lock_guard<std::recursive_mutex> lock(m_workMutex);
      CheckAutoUpdate();
      LoadFile(false);
    }
    // Cleared whatever LoadFile returned, so a new load can be started after a failure or an
    // abort.
    m_bLoading = false;
  });
  return true;
}

// Runs before LoadFile on the same worker thread, so files changed by the update are what the load
// then reads. A forced load skips it.
void MPCORB::CheckAutoUpdate() {
  if (m_bForceReparse) return;
  // The callbacks are copied and then called without the mutex, because PostToOwner needs the same
  // mutex, which is not recursive.
  MPCORB_AUTO_UPDATE autoUpdate;
  {
    std::lock_guard<std::mutex> lock(m_ownerMutex);
    autoUpdate = m_autoUpdate;
  }
  // Both callbacks are required; the clock is optional and falls back to the system time.
  if (!autoUpdate.readSettings || !autoUpdate.perform) return;
  int index = 0;
  int64_t lastAsteroid = 0, lastComet = 0;
  if (!autoUpdate.readSettings(&index, &lastAsteroid, &lastComet)) return;
  const int64_t now = autoUpdate.now ? autoUpdate.now() : SystemNow();
  if (IsAutoUpdateDue(index, lastAsteroid, lastComet, now)) autoUpdate.perform();
}

// The key -1 empties the whole list. m_removals rises by one for a call that really removed
// something, however many records went, and stays put when nothing matched.
void MPCORB::RemoveElements(int key) {
  std::lock_guard<std::mutex> lock(m_listMutex);
  if (key == -1) {
    if (!m_elements.empty()) ++m_removals;
    m_elements.clear();
    return;
  }
  if (m_elements.remove_if([key](const OBJ_KNOWN& r) { return r.source_key == key; }) > 0) ++m_removals;
}

int MPCORB::CountElements(int key) const {
  std::lock_guard<std::mutex> lock(m_listMutex);
  if (key == -1) return static_cast<int>(m_elements.size());
  int count = 0;
  for (const OBJ_KNOWN& r : m_elements) count += r.source_key == key ? 1 : 0;
  return count;
}

// Records of the uncertainty source are in none of the three counts, so their sum can be less than
// CountElements(-1).
void MPCORB::CountBySource(int* asteroids, int* comets, int* custom) const {
  *asteroids = CountElements(kElementsSourceAsteroid);
  *comets = CountElements(kElementsSourceComet);
  *custom = CountElements(kElementsSourceCustom);
}

void MPCORB::AppendElements(ElementList* records) {
  std::lock_guard<std::mutex> lock(m_listMutex);
  // Splicing moves the list nodes without copying records and leaves the caller's list empty.
  // Records already in the store keep their addresses.
  m_elements.splice(m_elements.end(), *records);
}

void MPCORB::ReportAbort() {
  ShowLoadProgress(false);
  PostToOwner(kMpcorbLoadAborted);
}

MPCORB::ReadResult MPCORB::ReadAsteroidCache(const std::string& path, ElementList* out) {
  bool prepared = false;
  LoadProgressPacer pacer;
  const CacheReadResult result =
      ReadElementsCache(path, kElementsSourceAsteroid, out, [&](double fraction) {
        // The first progress call sets up the window; the later ones only move the percentage.
        if (!prepared) {
          EnsureLoadProgress();
          SetLoadProgressText(kLoadingText);
          SetLoadProgressPercent(0);
          prepared = true;
        }
        // Returning true tells the cache reader to stop, which comes back as kAborted.
        if (IsLoadAbortRequested()) return true;
        pacer.Update(fraction);
        return false;
      });
  // An abort is reported here, so callers only have to return. A plain failure is not reported,
  // because LoadFile then turns to the text file.
  if (result == CacheReadResult::kAborted) {
    ReportAbort();
    return ReadResult::kAborted;
  }
  return result == CacheReadResult::kOk ? ReadResult::kOk : ReadResult::kFailed;
}

MPCORB::ReadResult MPCORB::ReadElementFile(const std::string& path, int32_t key, bool notify,
                                           ElementList* out) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) {
    if (notify) PostToOwner(kMpcorbFileNotOpened);
    return ReadResult::kFailed;
  }
  std::error_code ec;
  // When the size cannot be read, file_size returns the largest unsigned value, so the fraction
  // stays near 0 and the display does not move. A size of 0 is caught below, before the division.
  const double size = static_cast<double>(std::filesystem::file_size(path, ec));
  EnsureLoadProgress();
  SetLoadProgressText(kLoadingText);
  SetLoadProgressPercent(0);

  // Records gather in a list of their own and reach the caller only at the end of the file, so an
  // abort hands over nothing.
  ElementList records;
  LoadProgressPacer pacer;
  char buffer[1024] = {};
  while (true) {
    if (IsLoadAbortRequested()) {
      file.reset();
      ReportAbort();
      return ReadResult::kAborted;
    }
    // The position in the file stands for progress: 50 MB into a 200 MB file gives 0.25, shown as
    // 25 percent.
    if (size > 0) pacer.Update(static_cast<double>(std::ftell(file.get())) / size);
    if (std::fgets(buffer, sizeof buffer, file.get()) == nullptr) break;
    OBJ_KNOWN record;
    // Lines that do not parse as an element record, such as headings, are passed over without an
    // error.
    if (ParseAsteroidLine(WithoutLineEnd(buffer), key, &record)) records.push_back(record);
  }
  out->splice(out->end(), records);
  return ReadResult::kOk;
}

bool MPCORB::LoadFile(bool quiet) {
  std::lock_guard<std::recursive_mutex> lock(m_workMutex);
  const std::string textPath = AppDataFile("MPCORB.DAT");
  const std::string cachePath = AppDataFile("MPCORB.DAT.bin");
  const std::string customPath = AppDataFile("MPCORB.CUSTOM");
  // From here until the custom file is done the store counts as not loaded. The old records go
  // first, so a load that fails or is aborted leaves the list empty, not filled with earlier data.
  m_bLoaded = false;
  RemoveElements(-1);
  ShowLoadProgress(true);
  SetLoadProgressText(kLoadingText);
  SetLoadProgressPercent(0);

  ElementList asteroids;
  ReadResult cache = ReadResult::kFailed;
  // A forced load leaves the result at kFailed, which leads to the text file just as an unusable
  // cache does.
  if (!m_bForceReparse) cache = ReadAsteroidCache(cachePath, &asteroids);
  if (cache == ReadResult::kAborted) return false;
  if (cache != ReadResult::kOk) {
    const ReadResult text = ReadElementFile(textPath, kElementsSourceAsteroid, true, &asteroids);
    if (text != ReadResult::kOk) {
      // After an abort the window is already hidden by ReportAbort; only a failure still has to
      // hide it.
      if (text == ReadResult::kFailed) ShowLoadProgress(false);
      return false;
    }
    // The parsed asteroids stay loaded when the cache cannot be written; the next load parses
    // the text again.
    if (!WriteElementsCache(cachePath, kElementsSourceAsteroid, asteroids)) {
      AddStatus("MPCORB::LoadFile: Unable to save binary variant to file", true);
    }
  }
  // Must come after the cache is written, because it empties the local list.
  AppendElements(&asteroids);

  ElementList comets;
  ElementsComet::LoadFile(m_bForceReparse, &comets);
  AppendElements(&comets);

  ElementList custom;
  // The custom file is optional: when it cannot be opened, no message is posted and the load goes
  // on. Only an abort ends it, and that also takes out the asteroids and comets added above.
  if (ReadElementFile(customPath, kElementsSourceCustom, false, &custom) == ReadResult::kAborted) {
    RemoveElements(-1);
    return false;
  }
  AppendElements(&custom);
  m_bLoaded = true;

  // A quiet load leaves the progress window open and posts no finish message, so closing it falls
  // to the caller. Aborts and a missing asteroid file are still reported.
  if (!quiet) {
    ShowLoadProgress(false);
    PostToOwner(kMpcorbLoadFinished);
  }
  return true;
}

void MPCORB::BeginLoadUncertaintyOrbits() {
  // Uses the same task group as the main load, so the destructor waits for it too, but leaves the
  // loading flag alone.
  m_work.Async([this] { LoadUncertaintyOrbits(); });
}

bool MPCORB::LoadUncertaintyOrbits() {
  std::lock_guard<std::recursive_mutex> lock(m_workMutex);
  // Removes only the earlier uncertainty orbits, so loading again does not double them and the
  // other sources stay.
  RemoveElements(kElementsSourceUncertainty);
  ElementList orbits;
  const ReadResult result =
      ReadElementFile(AppDataFile("MPCORB.UNCERTAINTY"), kElementsSourceUncertainty, true, &orbits);
  if (result == ReadResult::kAborted) return false;
  AppendElements(&orbits);
  // Reached on success and on failure. After a failure the list is empty and the owner has already
  // been told that the file could not be opened, so the finish message goes out only on success.
  ShowLoadProgress(false);
  if (result == ReadResult::kOk) PostToOwner(kMpcorbLoadFinished);
  return result == ReadResult::kOk;
}
