// Job slots of the synthetic search and the merge of their detections.
#include "tracking/tracker_job_table.h"

#include <algorithm>
#include <string>

#include "core/message_codes.h"
#include "image/img_data.h"
#include "tracking/motion_grid_search.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_search_host.h"

// Splits one motion search over slots that run concurrently, then gathers what they found. Build
// lays out the slots, Run queues a block for each, and RunSlot fills the slot's own list, so the
// searches append without a lock. The done flags tell when the lists may be read, and
// MergeSlotDetections joins them and frees the images.
TrackerJobTable::~TrackerJobTable() { m_running.Wait(); }

void TrackerJobTable::Build(int32_t slotCount, int32_t value) {
  // Queued blocks hold raw pointers into the slot array, so it may only be replaced once they have
  // ended.
  m_running.Wait();
  m_pSlots.reset();
  m_nSlotCount = std::max(slotCount, 0);
  m_nValue = value;
  if (m_nSlotCount > 0) m_pSlots = std::make_unique<TRACKER_JOB_SLOT[]>(static_cast<size_t>(m_nSlotCount));
  for (int32_t i = 0; i < m_nSlotCount; ++i) {
    TRACKER_JOB_SLOT& slot = m_pSlots[static_cast<size_t>(i)];
    slot.slotCount = m_nSlotCount;
    slot.value = value;
    slot.slotIndex = i;
  }
}

void TrackerJobTable::Run(TrackerSearchHost& host) {
  for (int32_t i = 0; i < m_nSlotCount; ++i) {
    TRACKER_JOB_SLOT* slot = &m_pSlots[static_cast<size_t>(i)];
    m_running.Async([this, slot, &host] { RunSlot(*slot, host); });
  }
}

void TrackerJobTable::RunSlot(TRACKER_JOB_SLOT& slot, TrackerSearchHost& host) {
  if (CImgData* reference = host.GetReferenceImage()) {
    slot.image = CImgData::CreateDatasetImage(*reference);
    // The slots search exactly the reference's frame table.
    const IMG_FRAME_ENTRY* frames = reference->GetFrameTable();
    // The copy needs equally long tables; with differing counts the slot keeps the table it was
    // created with.
    if (frames != nullptr && slot.image->GetFrameCount() == reference->GetFrameCount()) {
      std::copy(frames, frames + reference->GetFrameCount(), slot.image->GetFrameTable());
    }
    MotionGridSearch search(*slot.image, host, slot.detections);
    search.SearchMotionGrid(slot.slotIndex, slot.slotCount);
    slot.searchedMotions = search.GetSearchedMotions();
  }
  // Set last and before the post: a reader that sees 1 also sees the finished detections, and the
  // last slot's message finds every flag set. A slot without a reference image gets here too, so
  // the run still completes.
  slot.done = 1;
  host.PostStackingComplete(1, 1);
}

bool TrackerJobTable::AllDone() const {
  for (int32_t i = 0; i < m_nSlotCount; ++i) {
    if (m_pSlots[static_cast<size_t>(i)].done.load() != 1) return false;
  }
  return true;
}

void MergeSlotDetections(TrackerResult& result, TrackerJobTable& table, bool merge, TrackerSearchHost& host) {
  std::vector<TRACK_DETECTION>& merged = result.detections;
  merged.clear();
  const int count = table.GetSlotCount();
  result.searchedMotions = 0;
  // Summed even without merge, and before the next run's Build replaces the slots.
  for (int i = 0; i < count; ++i) result.searchedMotions += table.GetSlot(i).searchedMotions;
  if (merge) {
    host.SetProgressText("Merging detections...");
    for (int i = 1; i <= count; ++i) {
      host.SetProgressText("Merging detections (" + std::to_string(i) + "/" + std::to_string(count) + ")");
      const TRACKER_JOB_SLOT& slot = table.GetSlot(i - 1);
      if (slot.image == nullptr) continue;
      const std::vector<TRACK_DETECTION>& found = slot.detections;
      merged.insert(merged.end(), found.begin(), found.end());
    }
  }
  host.SetProgressText("Clean up...");
  platform::DispatchGroup cleanUp;
  for (int i = 0; i < count; ++i) {
    TRACKER_JOB_SLOT* slot = &table.GetSlot(i);
    cleanUp.Async([slot] {
      // Assigning a new vector gives the memory back, which clear() would not. The done flag stays
      // 1, so AllDone still holds in the later stages.
      slot->detections = std::vector<TRACK_DETECTION>();
      if (!slot->image) return;
      slot->image->Reset();
      slot->image.reset();
    });
  }
  cleanUp.Wait();
  host.SetProgressText("Waiting...");
}
