// The binary caches of the element files ("MPCORB.DAT.bin", "ELEMENTS.COMET.bin"): the version
// word 0x20008, an int32 count N and N OBJ_KNOWN records of one source, little-endian.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orbits/obj_known.h"

enum class CacheReadResult {
  kOk,
  kInvalid,  // missing, unreadable, another version word, a negative count or a wrong size
  kAborted,  // the abort check asked to stop
};

// Called before each record with the fraction read so far; returns true to abort.
using CacheProgress = std::function<bool(double fraction)>;

// Appends the records of the cache at path to *out with the source key set and the
// position-valid flag cleared. The file must hold exactly as many records as its count says;
// anything else is kInvalid with nothing appended. On kAborted nothing is appended either.
CacheReadResult ReadElementsCache(const std::string& path, int32_t key, ElementList* out,
                                  const CacheProgress& progress = {});
// Writes the records of that key, in list order, through a temporary file renamed into place.
bool WriteElementsCache(const std::string& path, int32_t key, const ElementList& records);
