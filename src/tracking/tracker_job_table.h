// TrackerJobTable: the concurrent job slots of the synthetic search. Each slot searches its own
// dataset image of the set (its own compute pass and layers) into its own detection list on the
// global queue; when every slot is done the controller merges their detections into the result.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dispatch.h"
#include "tracking/track_detection.h"

class CImgData;
class TrackerSearchHost;
struct TrackerResult;

struct TRACKER_JOB_SLOT {
  std::unique_ptr<CImgData> image;  // the slot's dataset image; null before the run and after clean-up
  std::vector<TRACK_DETECTION> detections;  // what the slot's search found; emptied at clean-up
  std::atomic<uint8_t> done{0};     // 1 when the slot's search has ended
  int32_t searchedMotions = 0;      // trial motions the slot's search stacked
  int32_t slotCount = 0;
  int32_t value = 0;  // processor threads of a processor-only run, else 1; not read by the search
  int32_t slotIndex = 0;
};

class TrackerJobTable {
 public:
  TrackerJobTable() = default;
  // Waits for a run still going.
  ~TrackerJobTable();
  TrackerJobTable(const TrackerJobTable&) = delete;
  TrackerJobTable& operator=(const TrackerJobTable&) = delete;

  // Waits for the previous run, then makes slotCount fresh slots (image null, done 0).
  void Build(int32_t slotCount, int32_t value);
  // Starts one block per slot on the global queue; each runs RunSlot. The host must outlive the
  // run.
  void Run(TrackerSearchHost& host);
  // Makes the slot's dataset image of the host's reference image (with the reference's frame
  // table), searches its share of the grid, marks it done and posts MSG_STACKING_COMPLETE (1, 1).
  void RunSlot(TRACKER_JOB_SLOT& slot, TrackerSearchHost& host);
  // True when there are no slots or every slot is done.
  bool AllDone() const;
  // No range check: 0 <= index < GetSlotCount().
  TRACKER_JOB_SLOT& GetSlot(int index) { return m_pSlots[static_cast<size_t>(index)]; }
  int32_t GetSlotCount() const { return m_nSlotCount; }

 private:
  std::unique_ptr<TRACKER_JOB_SLOT[]> m_pSlots;
  int32_t m_nSlotCount = 0;
  int32_t m_nValue = 0;
  platform::DispatchGroup m_running;  // the slot blocks
};

// Clears the result's detection list; with merge, appends a copy of the detections of every slot
// that has an image, in slot order (progress "Merging detections (i/count)"); then resets and
// deletes every slot's image and empties its list in parallel ("Clean up...") and sets "Waiting...".
void MergeSlotDetections(TrackerResult& result, TrackerJobTable& table, bool merge, TrackerSearchHost& host);
