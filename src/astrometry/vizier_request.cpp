/*
 * Fills one fixed template of newline-separated parameters per catalogue kind. The order of the
 * -out columns is a contract with the reply parsers, which know fields only by index.
 */
#include "astrometry/vizier_request.h"

#include <cmath>
#include <cstdio>

#include "astrometry/settings_starcatalog.h"
#include "core/format_text.h"

// 0.51 degrees is 30.6 arcminutes and gives 30; anything below one arcminute gives 0.
int VizierQueryRadius(double sizeDegrees) { return static_cast<int>(std::trunc(sizeDegrees * 60.0)); }

bool BuildVizierRequestBody(int kind, int radius, double ra, double dec, bool limitMagnitude, double maxMag,
                            std::string* body) {
  if (kind == kCatalogKindGaiaDR2) {
    const std::string magnitude = limitMagnitude ? FormatText("Gmag=<%.1f", maxMag) : std::string("Gmag=<23.0");
    *body = FormatText(
        "-source=I/345/\n%s\n-out=_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE\n-c.u=arcmin\n-c.r=%i\n-c.geom=b\n"
        "-c.eq=J2000\n-out.max=unlimited\n-c=%f %f\n",
        magnitude.c_str(), radius, ra, dec);
    return true;
  }
  // limitMagnitude and maxMag have no effect on this query; the caller's magnitude range is
  // applied when the rows are parsed.
  if (kind == kCatalogKindUCAC4) {
    *body = FormatText(
        "-source=I/322A/\nf.mag=<22.3\n-out=_r _RAJ2000 _DEJ2000 f.mag Bmag Vmag gmag rmag imag pmRA pmDE\n"
        "-c.u=arcmin\n-c.r=%i\n-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=%f %f\n",
        radius, ra, dec);
    return true;
  }
  return false;
}
