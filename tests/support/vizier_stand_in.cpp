/*
 * Composes a VizieR-style text reply for a list of stars, with header and rows chosen together by
 * the ucac4 flag; an empty list still gives the full header and the closing blank line.
 */
#include "support/vizier_stand_in.h"

#include <cmath>
#include <cstdio>

namespace testsupport {

namespace {

double ArcminBetween(double ra1, double dec1, double ra2, double dec2) {
  const double d = 3.14159265358979323846 / 180.0;
  const double c = std::sin(dec1 * d) * std::sin(dec2 * d) + std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
  // Rounding can push the cosine just past 1 for coinciding points, where acos would return NaN;
  // the clamp gives 0 instead.
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) / d * 60.0;
}

}  // namespace

std::string VizierTsvReply(const std::vector<VizierStandInStar>& stars, double centerRa, double centerDec,
                           bool ucac4) {
  std::string out =
      "#\n#   VizieR Astronomical Server\n#\n#INFO\tqueryParameters\t9\n#RESOURCE=yCat_345\n#Table\tI_345_gaia2:\n";
  if (ucac4) {
    out += "_r\t_RAJ2000\t_DEJ2000\tf.mag\tBmag\tVmag\tgmag\trmag\timag\tpmRA\tpmDE\n";
    out += "arcmin\tdeg\tdeg\tmag\tmag\tmag\tmag\tmag\tmag\tmas/yr\tmas/yr\n";
    out += "------\t-----------\t-----------\t------\t------\t------\t------\t------\t------\t------\t------\n";
  } else {
    out += "_r\t_RAJ2000\t_DEJ2000\tGmag\tpmRA\tpmDE\n";
    out += "arcmin\tdeg\tdeg\tmag\tmas/yr\tmas/yr\n";
    out += "------\t-----------\t-----------\t-------\t---------\t---------\n";
  }
  char line[512];
  for (const VizierStandInStar& s : stars) {
    const double r = ArcminBetween(s.ra, s.dec, centerRa, centerDec);
    if (ucac4) {
      // The values must follow the order of the header columns above. Zero padding fixes the
      // coordinate width at eleven characters: 5.25 becomes 005.2500000 as right ascension and
      // +05.2500000 as declination.
      std::snprintf(line, sizeof line, "%6.3f\t%011.7f\t%+011.7f\t%6.3f\t%6.3f\t%6.3f\t%6.3f\t%6.3f\t%6.3f\t%6.1f\t%6.1f\n",
                    r, s.ra, s.dec, s.mag, s.mag + s.bv, s.mag, s.mag, s.mag, s.mag, s.pmRa, s.pmDec);
    } else {
      std::snprintf(line, sizeof line, "%6.3f\t%011.7f\t%+011.7f\t%7.4f\t%9.3f\t%9.3f\n", r, s.ra, s.dec, s.mag, s.pmRa,
                    s.pmDec);
    }
    out += line;
  }
  out += "\n";
  return out;
}

}  // namespace testsupport
