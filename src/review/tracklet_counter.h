// TrackletCounter: the numbers behind the tracklet names "TR0042" given to observations made from
// tracks. One process-wide counter serves every creator, so that names never repeat within a run.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

class TrackletCounter {
 public:
  // firstDraw gives the starting number on first use; without one a number 0..9999 is drawn from
  // the counter's own generator.
  explicit TrackletCounter(std::function<int()> firstDraw = {});

  // "TR%04i" of the current number, which then increases by 1 (no wrap: 9999 is followed by
  // "TR10000"). Any thread.
  std::string Next();

 private:
  std::function<int()> firstDraw_;
  std::mutex mutex_;  // guards next_
  std::optional<int> next_;
};

// The counter shared by the whole process.
TrackletCounter& ProcessTrackletCounter();

// The next name of the process-wide counter.
inline std::string NextTrackletName() { return ProcessTrackletCounter().Next(); }
