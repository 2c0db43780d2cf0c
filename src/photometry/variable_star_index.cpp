// The variable stars of the current field.
#include "photometry/variable_star_index.h"

#include <cmath>

namespace {

// Keeps the star list and the last query behind one mutex, so that a load can fill the list while
// other threads count, read or search it. Results leave as copies, except in Read, which lends the
// list itself for the length of the callback.
constexpr double kVariableStarNearPixels = 10.0;

}  // namespace

void CVariableStarIndex::Read(const std::function<void(const std::vector<VARIABLE_STAR>&)>& read) const {
  std::lock_guard<std::mutex> hold(m_lock);
  // The callback runs with the non-recursive mutex held: it must not call back into this index,
  // nor keep a reference to the list.
  read(m_stars);
}

void CVariableStarIndex::Clear() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_stars.clear();
}

void CVariableStarIndex::Append(const std::vector<VARIABLE_STAR>& stars) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_stars.insert(m_stars.end(), stars.begin(), stars.end());
}

size_t CVariableStarIndex::Count() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_stars.size();
}

std::optional<VARIABLE_STAR_NEAR> CVariableStarIndex::FindStarNear(double x, double y) const {
  std::lock_guard<std::mutex> hold(m_lock);
  const VARIABLE_STAR* nearest = nullptr;
  double best = 0;
  for (const VARIABLE_STAR& star : m_stars) {
    const double distance = std::hypot(star.x - x, star.y - y);
    // The strict comparison keeps the earlier of two equally distant stars.
    if (nearest == nullptr || distance < best) {
      nearest = &star;
      best = distance;
    }
  }
  if (nearest == nullptr || best > kVariableStarNearPixels) return std::nullopt;
  return VARIABLE_STAR_NEAR{*nearest, best};
}

void CVariableStarIndex::SetQuery(const VARIABLE_STAR_QUERY& query) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_query = query;
}

VARIABLE_STAR_QUERY CVariableStarIndex::Query() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_query;
}
