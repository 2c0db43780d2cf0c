// MPCORB, the one orbital-element store of the program: the asteroids of "MPCORB.DAT", the comets
// of "ELEMENTS.COMET", the user's "MPCORB.CUSTOM" and the uncertainty orbits of one object, kept
// in one list in that order. Loads read the binary caches unless forced, run on a worker and
// report to the store's owner window; position computations predict the records' places for the
// loaded image set (mpcorb_positions.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/wnd.h"
#include "orbits/obj_known.h"
#include "orbits/obj_known_job.h"
#include "platform/dispatch.h"

// lParam codes of MSG_MPCORB_LOADED for loads (wParam 0).
constexpr int64_t kMpcorbFileNotOpened = 0;
constexpr int64_t kMpcorbLoadAborted = 1;
constexpr int64_t kMpcorbLoadFinished = 2;

// What the automatic update needs from the element settings and their window.
struct MPCORB_AUTO_UPDATE {
  // The interval index (0 "Never", 1..6) and the UNIX times of the last asteroid and comet
  // downloads (0 never); false when the settings cannot be read.
  std::function<bool(int* intervalIndex, int64_t* lastAsteroid, int64_t* lastComet)> readSettings;
  // Downloads both files and reloads the store quietly, on the calling (loader) thread.
  std::function<void()> perform;
  // The system clock in UNIX seconds; empty: the real clock.
  std::function<int64_t()> now;
};

// Whether the update is due: the interval of the index (4, 8, 12, 24, 48 or 72 hours) is not
// greater than the time since the older of the two downloads; a time of 0 counts as long ago.
// Never due for index 0 or above 6.
bool IsAutoUpdateDue(int intervalIndex, int64_t lastAsteroid, int64_t lastComet, int64_t now);

// Computes the final places of a job's candidates with the online service, filling its results;
// false when that failed.
using PrecisePositionSource = std::function<bool(OBJ_KNOWN_JOB& job)>;

class MPCORB {
 public:
  MPCORB();
  // Waits for a running load or computation, which may need the main thread: destroy the store
  // only when neither runs. The program keeps its store until it ends.
  ~MPCORB();
  MPCORB(const MPCORB&) = delete;
  MPCORB& operator=(const MPCORB&) = delete;

  // The window that receives the store's messages from now on (the last caller wins).
  void SetOwnerWnd(CWnd* wnd);
  // Stores force as the force-reparse flag, then starts CheckAutoUpdate and LoadFile(false) on
  // the global pool. While a load runs: "Loading in progress -- please wait" and false.
  bool BeginLoad(bool force);
  // The load itself on the calling thread (a worker: it waits for a running computation, whose
  // completion waits for the main thread): empties the store, reads the asteroid cache (or with
  // the force flag, or when the cache is not valid, parses "MPCORB.DAT" and rewrites the cache),
  // then the comets and the custom file. Unless quiet, the owner is told code 2 at the end; a
  // missing "MPCORB.DAT" gives code 0 and an abort code 1, each with an empty store.
  bool LoadFile(bool quiet);
  // Runs the automatic update when it is due (never with the force flag set).
  void CheckAutoUpdate();
  // Replaces the uncertainty orbits by those of "MPCORB.UNCERTAINTY"; code 2 on success. On a
  // worker thread, as LoadFile.
  bool LoadUncertaintyOrbits();
  // LoadUncertaintyOrbits on the store's own worker (the store's destructor waits for it).
  void BeginLoadUncertaintyOrbits();

  // Removes the records of one source key (-1 all), keeping the order of the rest.
  void RemoveElements(int key);
  // Records of one source key (-1 all).
  int CountElements(int key) const;
  // Counts the removals of records: a reference taken into the store stays good while it holds
  // the same value and no load runs.
  uint64_t GetRemovalCount() const { return m_removals.load(); }
  // Records of keys 100, 200 and 300.
  void CountBySource(int* asteroids, int* comets, int* custom) const;
  // The records, read in place by the store's users once a load has finished; only the store
  // inserts and removes records.
  ElementList& GetElements() { return m_elements; }

  bool IsLoading() const { return m_bLoading; }
  // Whether the last load ran to its end (the store may still be empty when the files held no
  // records); false before the first load and while one runs.
  bool HasLoaded() const { return m_bLoaded; }
  bool IsComputing() const { return m_bComputing; }
  void SetForceReparse(bool force) { m_bForceReparse = force; }
  bool GetForceReparse() const { return m_bForceReparse; }

  void SetAutoUpdate(MPCORB_AUTO_UPDATE autoUpdate);
  // Without a source a precise computation fails (no results).
  void SetPrecisePositionSource(PrecisePositionSource source);
  bool HasPrecisePositionSource() const;

  // Starts the position computation of the job on the global pool and takes the job over (job
  // becomes null). The owner gets MSG_MPCORB_LOADED with wParam the job and lParam 3, sent, and
  // must take the results out during that message; the job is freed afterwards. While a
  // computation runs: "Computation in progress -- please wait." and false, the job left with the
  // caller.
  bool BeginComputePositions(std::unique_ptr<OBJ_KNOWN_JOB>& job);

 private:
  enum class ReadResult { kOk, kFailed, kAborted };

  // Appends the records of the asteroid-layout file at path with the key; with notify, a file that
  // cannot be opened sends code 0.
  ReadResult ReadElementFile(const std::string& path, int32_t key, bool notify, ElementList* out);
  ReadResult ReadAsteroidCache(const std::string& path, ElementList* out);
  // Hides the progress window and tells the owner of the abort.
  void ReportAbort();
  void AppendElements(ElementList* records);
  void PostToOwner(int64_t code);

  // Position computation stages (mpcorb_positions.cpp), on the computation's worker.
  void RunInitialStage(OBJ_KNOWN_JOB& job);
  void ComputeAllPositions(const OBJ_KNOWN_JOB& job);
  void RunFinalStage(OBJ_KNOWN_JOB& job);

  std::atomic<bool> m_bComputing{false};
  std::atomic<bool> m_bForceReparse{false};
  std::atomic<bool> m_bLoading{false};
  std::atomic<bool> m_bLoaded{false};
  std::atomic<uint64_t> m_removals{0};
  ElementList m_elements;
  mutable std::mutex m_listMutex;  // guards the structure of m_elements (inserts, removals, counts)
  // Serialises loads and position computations, which both rewrite the records.
  std::recursive_mutex m_workMutex;
  mutable std::mutex m_ownerMutex;  // guards m_owner, m_autoUpdate and m_precise
  WndHandle m_owner;
  MPCORB_AUTO_UPDATE m_autoUpdate;
  PrecisePositionSource m_precise;
  platform::DispatchGroup m_work;
};
