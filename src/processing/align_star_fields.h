// Working values of the star-polygon alignment, kept in the reserved fields of a star record of
// the alignment's own star lists: the neighbour signature in the six doubles at the head, the
// vertex links and the grid positions in the six doubles after the level, the sort key in the
// reserved float, the distances to the neighbouring vertices in snr and work0, and the polar
// angle in sky. The record's x, y stay the refined sub-pixel position.
#pragma once

#include <cstdint>
#include <cstring>

#include "astrometry/extracted_star.h"

namespace align_star {

constexpr int kSignatureSlots = 12;

struct Signature {
  int16_t dx[kSignatureSlots];
  int16_t dy[kSignatureSlots];
};
static_assert(sizeof(Signature) == sizeof(EXTRACTED_STAR::reserved0));

inline Signature GetSignature(const EXTRACTED_STAR& s) {
  Signature out;
  std::memcpy(&out, s.reserved0, sizeof(out));
  return out;
}
inline void SetSignature(EXTRACTED_STAR& s, const Signature& sig) { std::memcpy(s.reserved0, &sig, sizeof(sig)); }

inline float& SortKey(EXTRACTED_STAR& s) { return s.reserved1; }
inline double& PrevVertex(EXTRACTED_STAR& s) { return s.reserved2[0]; }
inline double& NextVertex(EXTRACTED_STAR& s) { return s.reserved2[1]; }
inline double& GridX(EXTRACTED_STAR& s) { return s.reserved2[2]; }
inline double& GridY(EXTRACTED_STAR& s) { return s.reserved2[3]; }
inline double GridX(const EXTRACTED_STAR& s) { return s.reserved2[2]; }
inline double GridY(const EXTRACTED_STAR& s) { return s.reserved2[3]; }
// The corrected grid position; the bucket grid's second pass reads it as the predicted position.
inline double& CorrectedX(EXTRACTED_STAR& s) { return s.reserved2[4]; }
inline double& CorrectedY(EXTRACTED_STAR& s) { return s.reserved2[5]; }
inline double CorrectedX(const EXTRACTED_STAR& s) { return s.reserved2[4]; }
inline double CorrectedY(const EXTRACTED_STAR& s) { return s.reserved2[5]; }
inline double& DistPrev(EXTRACTED_STAR& s) { return s.snr; }
inline double& DistNext(EXTRACTED_STAR& s) { return s.work0; }
inline double DistNext(const EXTRACTED_STAR& s) { return s.work0; }
inline double& PolarAngle(EXTRACTED_STAR& s) { return s.sky; }
inline double PolarAngle(const EXTRACTED_STAR& s) { return s.sky; }

}  // namespace align_star
