// The observations file "observations.obs": a version word, a count and the observation records,
// each followed by its reference stars. Written in version 0x20006; every version from 0x1FFFF
// on is read.
#pragma once

#include <cstdint>
#include <string>

#include "core/little_endian.h"
#include "reports/observation_entry.h"

// The codes an entry read without a band code gets: those of the star-catalogue settings.
struct OBS_DEFAULT_CODES {
  int16_t bandCode = -1;        // band of the catalogue magnitude used with no particular image
  int16_t filterBandCode = -1;  // filter band of the settings
  int16_t catalogCode = -1;     // the selected catalogue
};

// Appends the file's entries, converted to the current layout, to the end of list. An entry whose
// bandCode is -1 takes all three codes from `codes`. A file that cannot be opened shows
// "Unable to open '%s'" unless quiet and returns false; an unknown version shows "Incompatible file
// version" and returns false. A file that ends inside an entry keeps the entries read whole, shows
// which part was lost and returns true.
bool ReadObservationsObs(const std::string& path, ObservationList& list, bool quiet,
                         const OBS_DEFAULT_CODES& codes = {});
// Writes the list in the current version through a temporary file; false when it could not be
// written (the previous file then stays).
bool WriteObservationsObs(const ObservationList& list, const std::string& path);
// Reads one entry as the file of `version` stores it (the record, and from 0x20004 on its stars),
// converted to the current layout, an unknown band code taking `codes`; null when the version is
// not read or the bytes end inside the entry.
ObservationPtr ReadObservationRecord(int32_t version, ByteReader& reader, const OBS_DEFAULT_CODES& codes);
// Appends one entry exactly as the file stores it: the record with refStars zero, the star count
// and the stars (at most kMaxReferenceStars of them).
void WriteObservationRecord(const OBSERVATION_ENTRY& entry, ByteWriter& out);
