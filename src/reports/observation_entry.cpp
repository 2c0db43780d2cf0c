// Copying and freeing observation records with their owned reference stars.
#include "reports/observation_entry.h"

#include <cstring>

void CopyObservation(OBSERVATION_ENTRY* dst, const OBSERVATION_ENTRY* src) {
  std::memcpy(dst, src, sizeof(OBSERVATION_ENTRY));
  // The memcpy has just put src's own pointer here; a separate list keeps the two entries from
  // deleting the same stars.
  dst->refStars = src->refStars ? new CatalogStarList(*src->refStars) : nullptr;
}

void DeleteObservation(OBSERVATION_ENTRY* entry) {
  if (entry == nullptr) return;
  delete entry->refStars;
  delete entry;
}

OBSERVATION_ENTRY* NewObservationCopy(const OBSERVATION_ENTRY& src) {
  auto* entry = new OBSERVATION_ENTRY;
  // Fills the still uninitialised entry, whose refStars is overwritten without being read.
  CopyObservation(entry, &src);
  return entry;
}

void ClearObservationList(ObservationList& list) { list.clear(); }
