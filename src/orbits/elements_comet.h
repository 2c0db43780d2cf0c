// ElementsComet: the comets of the element store, parsed from the comet-elements file
// "ELEMENTS.COMET" in the application-data folder or read from its cache "ELEMENTS.COMET.bin".
#pragma once

#include <string_view>

#include "orbits/obj_known.h"

class ElementsComet {
 public:
  // Appends the comets (source key 200) to *list: from the cache unless force, else (or when the
  // cache is not valid) from the text file, after which the cache is rewritten. True when the
  // comets came from the cache or were parsed and the cache was written; a missing text file
  // gives false silently, an unwritable cache a status line (the parsed comets stay).
  static bool LoadFile(bool force, ElementList* list);

  // One line of the comet file (as read, with its line end) into *record (zero-filled first).
  // False for a line shorter than 160 characters or whose perihelion distance (columns 31-39)
  // holds no '.'.
  static bool ParseLine(std::string_view line, OBJ_KNOWN* record);
};
