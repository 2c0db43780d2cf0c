// Removal of the plate-solution keywords from a header.
#include "astrometry/wcs_keywords.h"

#include <string>

#include "astrometry/wcs_solution.h"
#include "image/fits_header.h"

void RemoveWcsKeywords(CFITSHeader* header) {
  static constexpr const char* kLinear[] = {
      "CTYPE1", "CTYPE2", "EQUINOX", "LONPOLE", "LATPOLE", "CUNIT1", "CUNIT2", "CRPIX1", "CRPIX2",
      "CRVAL1", "CRVAL2", "CD1_1",   "CD1_2",   "CD2_1",   "CD2_2",  "A_ORDER", "B_ORDER", "AP_ORDER",
      "BP_ORDER"};
  for (const char* keyword : kLinear) header->RemoveKey(keyword);
  // The coefficients go together with the order keywords above, since either left alone would
  // describe half a distortion. Names are joined as prefix, underscore and term, so a term added
  // to kSipTermNames is removed here too.
  for (const char* polynomial : {"A", "B", "AP", "BP"}) {
    for (const char* term : kSipTermNames) header->RemoveKey(std::string(polynomial) + "_" + term);
  }
  header->RemoveKey("T_IS_REF");
}
