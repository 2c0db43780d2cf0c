// Writing the metadata section of an ALCDEF light-curve block.
#pragma once

#include <cstdio>
#include <string>

#include "astrometry/catalog_star.h"
#include "lightcurve/alcdef_metadata.h"

// Writes "STARTMETADATA" ... "ENDMETADATA" for meta at the file's position, lines ending CR LF.
// compStars are the reference stars of the set's first point's observation (empty when it has
// none); the first ten are written as comparison stars.
void WriteAlcdefMetadata(FILE* file, const ALCDEF_METADATA& meta, const CatalogStarList& compStars);
// The same section as the whole file at path (append false) or after its present content (append
// true). False, writing nothing, when the file cannot be written.
bool WriteAlcdefMetadataFile(const std::string& path, bool append, const ALCDEF_METADATA& meta,
                             const CatalogStarList& compStars);
