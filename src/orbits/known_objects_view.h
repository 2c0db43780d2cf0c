// What the known-objects window's logic asks of its window: rebuild the table from the shown
// objects. Tests record it.
#pragma once

class KnownObjectsView {
 public:
  virtual ~KnownObjectsView() = default;
  virtual void RefreshTable() = 0;
};
