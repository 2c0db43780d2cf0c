// StackColumns: the scratch of a selection stack for one block of pixels: one slot row of
// kStackChunk values per frame, and per pixel the number of valid values. A frame that has no valid
// value for a pixel puts a filler into its slot instead, chosen so that the wanted sorted positions
// of the valid values land on fixed slots after the selection network has run.
#pragma once

#include <cstdint>
#include <vector>

#include "compute/selection_network.h"
#include "compute/stack_chunk.h"
#include "compute/stack_row_ops.h"

class StackColumns {
 public:
  enum class Filler {
    // Fillers alternate between 0 and 65535, starting so that sorted position floor(n / 2) of the
    // n valid values is slot floor(slots / 2): the median network needs one output only.
    kBalanced,
    // Fillers are 65535, so the n valid values take the sorted slots 0 .. n - 1.
    kHigh,
  };

  StackColumns(int slots, Filler filler);

  // Starts a block of n pixels: no pixel has a valid value yet.
  void Begin(int n);
  // Fills slot `slot` once per block. When the span covers the block, store(values) writes every
  // pixel's value and says whether all are valid (StoreSlot...); otherwise, or when it says no,
  // fill(row) writes the slot with fillers and counts (FillSlot...). While every frame so far was
  // all valid the counts are not touched.
  template <typename Store, typename Fill>
  void Put(int slot, ColumnSpan span, Store&& store, Fill&& fill);
  // As Put, with storeLanes(values) the same store in lane order (kSlotLaneGroup): taken while the
  // block allows it (its width a multiple of the group, the processor writing lane order) and every
  // slot so far was stored so. Should a slot need fill, the slots are put back in true order first.
  template <typename Store, typename StoreLanes, typename Fill>
  void PutLanes(int slot, ColumnSpan span, Store&& store, StoreLanes&& storeLanes, Fill&& fill);
  // Runs the network over every slot of the block (its n pixels only: a short block costs less).
  void Select(const SelectionNetwork& network) { network.Apply(values_.data(), kStackChunk, n_); }

  int Slots() const { return slots_; }
  const uint16_t* Slot(int slot) const { return values_.data() + static_cast<size_t>(slot) * kStackChunk; }
  // The slot's values in true order (a copy when the block is held in lane order).
  const uint16_t* OrderedSlot(int slot);
  // Valid values per pixel of the block (once every slot is filled).
  const uint16_t* Counts();

 private:
  SlotRow Row(int slot);
  // Every slot row in true order again.
  void ToTrueOrder();

  // The order of the block's slot rows: none stored yet, in lane order, in true order.
  enum class Order { kOpen, kLanes, kTrue };

  int slots_;
  uint16_t firstFiller_;
  uint16_t flip_;  // 65535 when the filler alternates, else 0
  std::vector<uint16_t> values_;
  std::vector<uint16_t> fillers_;  // next filler per pixel
  std::vector<uint16_t> counts_;
  int n_ = 0;             // pixels of the block
  bool allValid_ = true;  // every slot so far was all valid; counts_ not yet written
  int validSlots_ = 0;    // slots filled while allValid_
  Order order_ = Order::kOpen;
  bool lanesFit_ = false;  // the block may be held in lane order
  std::vector<uint16_t> ordered_;  // OrderedSlot's copy
};

template <typename Store, typename Fill>
void StackColumns::Put(int slot, ColumnSpan span, Store&& store, Fill&& fill) {
  if (order_ == Order::kLanes) ToTrueOrder();
  order_ = Order::kTrue;
  if (span.begin == 0 && span.end == n_ && store(values_.data() + static_cast<size_t>(slot) * kStackChunk)) {
    if (allValid_) {
      ++validSlots_;
    } else {
      AddOne(counts_.data(), n_);
    }
    return;
  }
  Counts();  // writes the counts of the all-valid slots so far
  allValid_ = false;
  fill(Row(slot));
}

template <typename Store, typename StoreLanes, typename Fill>
void StackColumns::PutLanes(int slot, ColumnSpan span, Store&& store, StoreLanes&& storeLanes, Fill&& fill) {
  if (order_ == Order::kTrue || !lanesFit_) {
    Put(slot, span, store, fill);
    return;
  }
  // While the block is in lane order every slot so far was all valid.
  if (span.begin == 0 && span.end == n_ && storeLanes(values_.data() + static_cast<size_t>(slot) * kStackChunk)) {
    order_ = Order::kLanes;
    ++validSlots_;
    return;
  }
  if (order_ == Order::kLanes) ToTrueOrder();
  order_ = Order::kTrue;
  Counts();
  allValid_ = false;
  fill(Row(slot));
}
