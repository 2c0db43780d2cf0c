// Construction helpers of the element record.
#include "orbits/obj_known.h"

#include <cstring>

// Makes fully zeroed element records and bounds their three texts; a text filling its field loses
// its last character.
OBJ_KNOWN MakeZeroObjKnown() {
  OBJ_KNOWN record;
  std::memset(&record, 0, sizeof record);
  return record;
}

void TerminateObjKnownTexts(OBJ_KNOWN* record) {
  record->designation[sizeof record->designation - 1] = '\0';
  record->number[sizeof record->number - 1] = '\0';
  record->name[sizeof record->name - 1] = '\0';
}
