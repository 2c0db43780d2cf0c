// Scratch of the selection stacks.
#include "compute/stack_columns.h"

#include <algorithm>

// Holds one block's scratch, allocated once at full block size and reused. Begin resets the state,
// each slot is then put once, Select runs the network, and the slots and counts are read last.
StackColumns::StackColumns(int slots, Filler filler)
    : slots_(std::max(slots, 0)),
      // With an even slot count the first filler goes below, with an odd one above the values.
      firstFiller_(filler == Filler::kHigh || slots_ % 2 == 1 ? uint16_t{65535} : uint16_t{0}),
      flip_(filler == Filler::kBalanced ? uint16_t{65535} : uint16_t{0}),
      values_(static_cast<size_t>(std::max(slots_, 1)) * kStackChunk, 0),
      fillers_(kStackChunk, 0),
      counts_(kStackChunk, 0) {}

void StackColumns::Begin(int n) {
  n_ = std::clamp(n, 0, kStackChunk);
  // Balanced example: 4 slots with 2 valid values sort to 0, a, b, 65535, so slot 2 holds b, the
  // valid values' position 1.
  std::fill_n(fillers_.begin(), n_, firstFiller_);
  allValid_ = true;
  validSlots_ = 0;
  order_ = Order::kOpen;
  lanesFit_ = n_ > 0 && n_ % kSlotLaneGroup == 0 && SlotLaneOrderAvailable();
}

const uint16_t* StackColumns::OrderedSlot(int slot) {
  if (order_ != Order::kLanes) return Slot(slot);
  ordered_.resize(kStackChunk);
  // The buffer is shared, so the next lane-order call overwrites this result.
  SwapLaneOrder(ordered_.data(), Slot(slot), n_);
  return ordered_.data();
}

void StackColumns::ToTrueOrder() {
  for (int s = 0; s < slots_; ++s) {
    uint16_t* row = values_.data() + static_cast<size_t>(s) * kStackChunk;
    SwapLaneOrder(row, row, n_);
  }
}

const uint16_t* StackColumns::Counts() {
  if (allValid_) std::fill_n(counts_.begin(), n_, static_cast<uint16_t>(validSlots_));
  return counts_.data();
}

SlotRow StackColumns::Row(int slot) {
  return SlotRow{values_.data() + static_cast<size_t>(slot) * kStackChunk, fillers_.data(), counts_.data(), flip_};
}
