// Removal of the plate-solution keywords from a header.
#include "image/wcs_keywords.h"

#include <string>
#include <vector>

#include "image/fits_header.h"
#include "image/wcs_solution.h"

void RemoveWcsKeywords(CFITSHeader* header) {
  static constexpr const char* kLinear[] = {
      "CTYPE1", "CTYPE2", "EQUINOX", "LONPOLE", "LATPOLE", "CUNIT1", "CUNIT2", "CRPIX1", "CRPIX2",
      "CRVAL1", "CRVAL2", "CD1_1",   "CD1_2",   "CD2_1",   "CD2_2",  "A_ORDER", "B_ORDER", "AP_ORDER",
      "BP_ORDER"};
  for (const char* keyword : kLinear) header->RemoveKey(keyword);
  for (const char* polynomial : {"A", "B", "AP", "BP"}) {
    // Builds names such as AP_ followed by a term from kSipTermNames, the list shared through
    // wcs_solution.h.
    for (const char* term : kSipTermNames) header->RemoveKey(std::string(polynomial) + "_" + term);
  }
  header->RemoveKey("T_IS_REF");
  // The other linear forms and TPV terms, so that no older solution mixes with the new one.
  for (const char* keyword : {"PC1_1", "PC1_2", "PC2_1", "PC2_2", "CDELT1", "CDELT2", "CROTA1", "CROTA2"}) {
    header->RemoveKey(keyword);
  }
  for (int axis = 1; axis <= 2; ++axis) {
    // Indexes 0 to 39 match the range ReadWcsFromHeader scans. One PV card left behind would make
    // it take the TPV path, which fills A and B from the PV terms instead of reading the SIP
    // cards.
    for (int m = 0; m <= 39; ++m) header->RemoveKey("PV" + std::to_string(axis) + "_" + std::to_string(m));
  }
}

namespace {

// The sequence here is the order in which the copied cards appear in the destination: axes and
// linear part first, then each polynomial's order card followed by its terms.
std::vector<std::string> CopyOrder() {
  std::vector<std::string> keys = {"CTYPE1", "CTYPE2", "EQUINOX", "LONPOLE", "LATPOLE", "CUNIT1", "CUNIT2", "CRPIX1",
                                   "CRPIX2", "CRVAL1", "CRVAL2", "CD1_1",   "CD1_2",   "CD2_1",  "CD2_2",
                                   "PC1_1",  "PC1_2",  "PC2_1",   "PC2_2",   "CDELT1",  "CDELT2", "CROTA1",
                                   "CROTA2"};
  // The ten powers p_q with p + q of at most 3, the highest order the header reader accepts.
  static constexpr const char* kTerms[] = {"0_0", "0_1", "0_2", "0_3", "1_0", "1_1", "1_2", "2_0", "2_1", "3_0"};
  for (const char* polynomial : {"A", "B", "AP", "BP"}) {
    keys.push_back(std::string(polynomial) + "_ORDER");
    for (const char* term : kTerms) keys.push_back(std::string(polynomial) + "_" + term);
  }
  return keys;
}

}  // namespace

// Cards are appended after those dest already holds, and none is replaced, so clear an older
// solution with RemoveWcsKeywords first.
void CopyWcsKeywords(CFITSHeader* dest, const CFITSHeader& src) {
  // Built once, on the first call, and shared by later ones.
  static const std::vector<std::string> kOrder = CopyOrder();
  for (const std::string& keyword : kOrder) {
    const FITS_HDR_CARD* card = src.FindCard(keyword);
    // The text after the keyword is carried over as it stands, so no number is parsed and
    // reformatted. Keywords absent from src are skipped.
    if (card != nullptr) dest->GetCards().push_back({CFITSHeader::PadKeyword(keyword), card->rest});
  }
}
