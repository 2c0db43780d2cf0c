// The FITS keywords of a plate solution: removing them from a header.
#pragma once

class CFITSHeader;

// Deletes the first card of each of CTYPE1, CTYPE2, EQUINOX, LONPOLE, LATPOLE, CUNIT1, CUNIT2,
// CRPIX1, CRPIX2, CRVAL1, CRVAL2, CD1_1, CD1_2, CD2_1, CD2_2, A_ORDER, B_ORDER, AP_ORDER,
// BP_ORDER, the ten coefficients of each of A, B, AP and BP, T_IS_REF, and the other linear forms
// and distortion terms a header may carry (PCi_j, CDELTi, CROTAi, PV1_0 ... PV2_39).
void RemoveWcsKeywords(CFITSHeader* header);

// Appends to dest, for each plate-solution keyword that src has (CTYPE1 ... CD2_2, the other
// linear forms PC1_1 ... PC2_2, CDELT1, CDELT2, CROTA1, CROTA2, then A_ORDER
// and the A terms A_0_0, A_0_1, A_0_2, A_0_3, A_1_0, A_1_1, A_1_2, A_2_0, A_2_1, A_3_0, then the
// same for B, AP and BP), a card with that keyword and src's card text after the keyword unchanged.
void CopyWcsKeywords(CFITSHeader* dest, const CFITSHeader& src);
