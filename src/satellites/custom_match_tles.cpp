// The export of the TLEs marked for matching.
#include "satellites/custom_match_tles.h"

#include "satellites/tle_store.h"

bool WriteCustomMatchTLEs(std::string* path, bool write) { return WriteCustomMatchFile(path, write); }
