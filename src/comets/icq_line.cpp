// Composing the ICQ magnitude line.
#include "comets/icq_line.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/format_text.h"

// Composes the ICQ line by appending fields from left to right, so the order of the statements is
// the column order. FormatICQLine takes the measured values from ICQLineInputs and the observer's
// codes from the settings, and leaves most unit and code choices to the encoders of icq_fields.
// Separating blanks are added here, so a field that changes its width shifts everything after it.
const char* const kICQTemplateLine =
    "IIIYYYYMnL YYYY MM DD.DD eM/mm.m:r AAA.ATF/xxxx /dd.ddnDC /t.ttmANG ICQ XX*OBSxxf InT "
    "APERTURcamchip SFW C ## u.uu xx.x PIXELSIZE\r\n";

std::string FormatICQLine(const ICQLineInputs& in, const SETTINGS_COMET_ICQ& icq) {
  std::string line;
  const std::string designation = EncodeICQDesignation(in.cometName);
  // An eleven-column designation, such as one with a fragment letter, fills the separator's column
  // itself; shorter ones are padded to ten and get the blank.
  line += FormatText(designation.size() < 11 ? "%-10s " : "%-10s", designation.c_str());

  const std::time_t seconds = static_cast<std::time_t>(in.cometMidTime);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The cap stops "%05.2f" from rounding up to the next day: 23:59 on the 31st is 0.9993 and would
  // print 32.00 instead of 31.99.
  const double fraction =
      std::min(0.99, utc.tm_hour / 24.0 + utc.tm_min / 1440.0 + utc.tm_sec / 86400.0);
  line += FormatText("%i %02i %05.2f ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday + fraction);

  const char method = icq.autoMethod ? in.refAndMethod.method : icq.method[0];
  line += FormatText("%c%c ", in.extinctionCode, method);
  line += FormatText("%4.1f ", in.magnitude);
  line += in.refAndMethod.ref;
  line += FormatICQInstrument(in.haveProfile, in.apertureMetres, icq.telescope, in.focalRatio, in.cometExposure) + " ";
  line += " " + FormatComaDiameter(in.comaDiameterArcmin) + " " + "  ";
  // Ten columns also hold the degree form of the tail, which is nine wide instead of eight.
  line += FormatText("%10s ", FormatICQTail(in.tail).c_str());
  line += "ICQ XX ";
  line += FormatText("%-5s", icq.observer);
  line += FormatICQExposureAndComa(in.starExposure, in.cometExposure, in.comaDiameterArcmin);
  line += FormatText("%s %s", icq.camera, icq.chip) + " ";
  line += "NVX ";
  line += FormatText("%i ", in.calibrationCode);
  // Both forms are three columns wide; the cap keeps the count to one digit, so 12 images give
  // "U9*".
  line += in.imageCount >= 2 ? FormatText("U%i*", std::min(in.imageCount, 9)) : std::string("U1 ");
  line += FormatMagError(in.magError) + " ";
  line += FormatCompStarMag(in.compStarMag) + " ";
  line += FormatPixelSize(in.haveImage, in.arcsecPerPixel) + " ";
  if (icq.includeLocation) {
    line += FormatText("Location: %s (MPC %s)", in.siteName.c_str(), in.observatoryCode.c_str());
    if (icq.includeCometAlt) line += "; " + FormatText("Comment: Comet Alt. %.1f", in.cometAltitude);
  } else if (icq.includeCometAlt) {
    line += FormatText("Comment: Comet Alt. %.1f", in.cometAltitude);
  }
  return line + "\r\n";
}
