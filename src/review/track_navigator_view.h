// TrackNavigatorView: what the track navigator asks of its window's table. Main thread.
#pragma once

#include <set>

class TrackNavigatorView {
 public:
  virtual ~TrackNavigatorView() = default;
  // The rows, their order or the title changed: show them again (no row selected).
  virtual void ReloadTable() = 0;
  // The navigator selected these rows itself (finds, next/previous): select and scroll to them.
  virtual void ShowSelection(const std::set<int>& rows) = 0;
};
