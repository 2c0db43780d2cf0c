/*
 * Builds photometry sets in memory, either appended to a list that owns them or returned by value
 * with only a number and metadata texts filled in.
 */
#include "support/photometry_test_sets.h"

#include <cstdio>

namespace testsupport {

PHOTOMETRY_SET* AddTestSet(PhotometrySetList& sets, const std::vector<double>& jds) {
  auto set = std::make_unique<PHOTOMETRY_SET>();
  // Taken before the set is appended, so the first set of an empty list gets number 1.
  set->number = static_cast<int32_t>(sets.size()) + 1;
  set->mark = 1;
  for (double jd : jds) {
    PhotometryEntryPtr e = NewPhotometryEntry();
    e->jd = jd;
    // 2440587.5 is the Julian date of the UNIX epoch, so 2440588.5 gives 86400 seconds.
    e->unixTime = (jd - 2440587.5) * 86400.0;
    e->magMeasured = 15.0;
    set->entries.push_back(std::move(e));
  }
  sets.push_back(std::move(set));
  // The list keeps ownership; the caller's pointer is good only while the set exists.
  return sets.back().get();
}

PHOTOMETRY_SET NumberedTestSet(int32_t number) {
  PHOTOMETRY_SET set;
  set.number = number;
  return set;
}

PHOTOMETRY_SET MetadataTestSet(int32_t number, const char* filter, const char* band, const char* code,
                               const char* desig) {
  PHOTOMETRY_SET set = NumberedTestSet(number);
  std::snprintf(set.metadata->filter, sizeof set.metadata->filter, "%s", filter);
  std::snprintf(set.metadata->magBand, sizeof set.metadata->magBand, "%s", band);
  std::snprintf(set.metadata->mpcCode, sizeof set.metadata->mpcCode, "%s", code);
  std::snprintf(set.metadata->mpcDesig, sizeof set.metadata->mpcDesig, "%s", desig);
  return set;
}

// The pointers are borrowed, so the list's sets must outlive their use.
std::vector<PHOTOMETRY_SET*> SetPointers(const PhotometrySetList& sets) {
  std::vector<PHOTOMETRY_SET*> out;
  for (const PhotometrySetPtr& s : sets) out.push_back(s.get());
  return out;
}

}  // namespace testsupport
