// Reading a celestial TAN plate solution from a FITS header into the image's WCS_SOLUTION: the
// linear part as a CD matrix, a PC matrix with CDELT, or CDELT with CROTA2; SIP terms of up to
// order 3 when the header has them; and TAN with PV distortion terms (TPV) of up to order 3,
// turned into the equivalent SIP terms.
#pragma once

#include "image/wcs_solution.h"

class CFITSHeader;

// Fills the record from the header; false (kind 0) when the header holds no celestial TAN
// solution or one the record cannot carry exactly (another projection, a native pole other than
// the default, a singular matrix, distortion terms above order 3). The kind is the highest order
// of SIP terms the header names (1 without any). Where the header gives forward SIP terms
// without their inverse, the inverse is fitted over the image (NAXIS1 x NAXIS2).
bool ReadWcsFromHeader(const CFITSHeader& header, WCS_SOLUTION* solution);
