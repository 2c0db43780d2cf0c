/*
 * Keeps one marked row per image in a flat array and reruns MarkFloorReached only when another row
 * number is asked for.
 */
#include "compute/floor_reach_rows.h"

#include <algorithm>
#include <cstddef>

#include "compute/stack_row_ops.h"

FloorReachRows::FloorReachRows(int width, int images)
    : width_(std::max(width, 0)),
      held_(static_cast<size_t>(std::max(images, 0)), -1),
      marks_(held_.size() * static_cast<size_t>(width_)) {}

const uint8_t* FloorReachRows::Row(int image, int row, const uint16_t* pixels, const uint16_t* floor) {
  // Each image owns width_ consecutive bytes: with width 100, image 2 starts at byte 200.
  uint8_t* marks = marks_.data() + static_cast<size_t>(image) * static_cast<size_t>(width_);
  int& held = held_[static_cast<size_t>(image)];
  if (held != row) {
    MarkFloorReached(marks, width_, pixels, floor);
    held = row;
  }
  return marks;
}
