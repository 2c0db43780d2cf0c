// SelectionNetwork: a fixed sequence of compare-exchange steps that brings chosen sorted positions of
// a column of values into place. It is applied to a block of columns at once (one frame per row,
// one pixel per column), so every step is a min/max over a contiguous row and vectorises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SelectionNetwork {
 public:
  SelectionNetwork() = default;
  // A network over `inputs` values after which every sorted position in `positions` holds the
  // value it would hold after a full ascending sort; steps that cannot reach them are left out.
  SelectionNetwork(int inputs, const std::vector<int>& positions);
  // A network that sorts its inputs completely.
  static SelectionNetwork Sorting(int inputs);
  // A network for the sorted positions 0 .. last.
  static SelectionNetwork Prefix(int inputs, int last);

  // Applies the steps to rows 0 .. inputs - 1 of `rows` (row r at rows + r * stride), over the
  // first `columns` entries of each row. Afterwards the wanted positions hold their sorted values;
  // the other rows hold no defined values (a median network writes its median row only).
  void Apply(uint16_t* rows, int stride, int columns) const;

  // The ways a median network can run: one step at a time over whole rows, or 16 or 32 columns at
  // a time with the values in vector registers (AVX2, AVX-512; up to 64 inputs). Apply takes the
  // widest the processor has; ApplyOn takes at most `path` (tests reach each one so).
  enum class Path { kStepLoop, kLanes16, kLanes32 };
  void ApplyOn(Path path, uint16_t* rows, int stride, int columns) const;

  int Inputs() const { return inputs_; }
  size_t StepCount() const { return steps_.size(); }

 private:
  void ApplySteps(uint16_t* rows, int stride, int columns) const;

  int inputs_ = 0;
  bool median_ = false;  // wants sorted position inputs / 2 only: runs in registers
  std::vector<std::pair<int, int>> steps_;  // (lower, upper): lower gets the minimum
};
