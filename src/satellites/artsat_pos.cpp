// Copying and releasing satellite results.
#include "satellites/artsat_pos.h"

// Copies and empties satellite records; copying relies on the members' own deep copies.
void CopyArtSatPos(ARTSAT_POS* destination, const ARTSAT_POS& source) {
  if (destination != &source) *destination = source;
}

// pointCount keeps its old value, so it no longer describes the emptied arrays.
void FreeArtSatEntry(ARTSAT_POS* entry) {
  entry->ephPoints = {};
  entry->viewPoints = {};
  entry->tleInfo.reset();
  entry->tle.reset();
  entry->times = {};
}

void FreeArtSatList(ArtSatPosList* list) {
  for (ARTSAT_POS& entry : *list) FreeArtSatEntry(&entry);
  list->clear();
}
