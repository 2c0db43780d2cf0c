// The FITS keywords of a plate solution: removing them from a header.
#pragma once

class CFITSHeader;

// Deletes the first card of each of CTYPE1, CTYPE2, EQUINOX, LONPOLE, LATPOLE, CUNIT1, CUNIT2,
// CRPIX1, CRPIX2, CRVAL1, CRVAL2, CD1_1, CD1_2, CD2_1, CD2_2, A_ORDER, B_ORDER, AP_ORDER,
// BP_ORDER, the ten coefficients of each of A, B, AP and BP, and T_IS_REF.
void RemoveWcsKeywords(CFITSHeader* header);
