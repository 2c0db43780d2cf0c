// CVariableStarIndex, the variable stars of the current field: the list a load fills on a worker
// thread while the table, the CSV export and the image viewer read it, each under the index's
// lock, and the busy flag of the load.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "photometry/variable_star.h"

// The query of the last load: the first image's centre and the search radius.
struct VARIABLE_STAR_QUERY {
  double centerRa = 0, centerDec = 0;  // degrees
  double radius = 0;                   // degrees
  double reserved[3] = {};
};

// A star the viewer asked for and its pixel distance.
struct VARIABLE_STAR_NEAR {
  VARIABLE_STAR star{};
  double distance = 0;
};

class CVariableStarIndex {
 public:
  // The busy flag: false (and nothing changed) while a load runs, else it is set.
  bool TryBeginLoad() { return !m_busy.exchange(true); }
  void EndLoad() { m_busy = false; }
  bool IsBusy() const { return m_busy; }

  // Runs `read` with the list while holding the lock.
  void Read(const std::function<void(const std::vector<VARIABLE_STAR>&)>& read) const;
  void Clear();
  // Appends the stars under the lock.
  void Append(const std::vector<VARIABLE_STAR>& stars);
  size_t Count() const;
  // A copy of the star nearest to the pixel (the first of equally near ones) when it lies within
  // 10 pixels; a copy, so that a load may replace the list while the caller shows it.
  std::optional<VARIABLE_STAR_NEAR> FindStarNear(double x, double y) const;

  void SetQuery(const VARIABLE_STAR_QUERY& query);
  VARIABLE_STAR_QUERY Query() const;

 private:
  mutable std::mutex m_lock;  // guards m_stars and m_query
  std::vector<VARIABLE_STAR> m_stars;
  VARIABLE_STAR_QUERY m_query;
  std::atomic<bool> m_busy{false};
};
