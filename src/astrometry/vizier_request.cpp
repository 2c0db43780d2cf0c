#include "astrometry/vizier_request.h"

#include <cmath>
#include <cstdio>

#include "astrometry/settings_starcatalog.h"

namespace {

// Formats into a string the way printf does.
template <class... Args>
std::string VizierFormat(const char* format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.resize(static_cast<size_t>(size));
  return text;
}

}  // namespace

int VizierQueryRadius(double sizeDegrees) { return static_cast<int>(std::trunc(sizeDegrees * 60.0)); }

bool BuildVizierRequestBody(int kind, int radius, double ra, double dec, bool limitMagnitude, double maxMag,
                            std::string* body) {
  if (kind == kCatalogKindGaiaDR2) {
    const std::string magnitude = limitMagnitude ? VizierFormat("Gmag=<%.1f", maxMag) : std::string("Gmag=<23.0");
    *body = VizierFormat(
        "-source=I/345/\n%s\n-out=_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE\n-c.u=arcmin\n-c.r=%i\n-c.geom=b\n"
        "-c.eq=J2000\n-out.max=unlimited\n-c=%f %f\n",
        magnitude.c_str(), radius, ra, dec);
    return true;
  }
  if (kind == kCatalogKindUCAC4) {
    *body = VizierFormat(
        "-source=I/322A/\nf.mag=<22.3\n-out=_r _RAJ2000 _DEJ2000 f.mag Bmag Vmag gmag rmag imag pmRA pmDE\n"
        "-c.u=arcmin\n-c.r=%i\n-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=%f %f\n",
        radius, ra, dec);
    return true;
  }
  return false;
}
