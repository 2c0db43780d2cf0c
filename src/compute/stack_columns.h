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

  // Starts a block: no pixel has a valid value yet.
  void Begin();
  // The slot of frame `slot` for the row loops (FillSlot...); every slot is filled once per block.
  SlotRow Row(int slot);
  // Runs the network over every slot of the block.
  void Select(const SelectionNetwork& network) { network.Apply(values_.data(), kStackChunk, kStackChunk); }

  int Slots() const { return slots_; }
  const uint16_t* Slot(int slot) const { return values_.data() + static_cast<size_t>(slot) * kStackChunk; }
  // Valid values per pixel of the block.
  const uint16_t* Counts() const { return counts_.data(); }

 private:
  int slots_;
  uint16_t firstFiller_;
  uint16_t flip_;  // 65535 when the filler alternates, else 0
  std::vector<uint16_t> values_;
  std::vector<uint16_t> fillers_;  // next filler per pixel
  std::vector<uint16_t> counts_;
};
