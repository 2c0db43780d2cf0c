// The AAVSO extended format.
#include "lightcurve/aavso_extended_format.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/astro_math.h"
#include "core/check_updates_dlg.h"
#include "lightcurve/heliocentric_date.h"
#include "photometry/create_observation.h"
#include "photometry/comp_star_selection.h"

namespace {

// Turns photometry sets into AAVSO extended format text: header lines, a column line and one row
// per point. WriteAavsoExtendedRows settles the filter and chart texts once per set, then
// WriteAavsoRow derives the stars, airmass, date and notes from each entry. The settings are only
// read, and a missing star, airmass or chart is written as "na". AavsoFilterText and
// AavsoChartText also serve the export form, which checks their results beforehand because the
// rows print them unchanged.
constexpr int kAavsoStarFluxWork = 1;  // the measured flux of a reference star

std::string AavsoFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// strnlen bounds the read, so a field filled to its last byte without a terminator is still read
// correctly.
std::string AavsoField(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The star's name as the rows use it; empty when it has none.
std::string AavsoStarName(const CATALOG_STAR& star) {
  std::string name = AavsoField(star.name, sizeof star.name);
  if (name.empty()) name = AavsoField(star.label, sizeof star.label);
  return name;
}

// Right-ascension hours, minutes, seconds and signed declination degrees, minutes, seconds run
// together, whole seconds.
std::string AavsoPositionName(const CATALOG_STAR& star) {
  // 15 degrees make one hour. For ra 83.8221 and dec -5.3911 this gives 20117 and 19407 seconds,
  // hence "053517-052327".
  const long raSeconds = static_cast<long>(std::floor(star.ra / 15.0 * 3600.0));
  const double decAbs = std::fabs(star.dec);
  const long decSeconds = static_cast<long>(std::floor(decAbs * 3600.0));
  char text[64];
  // The sign is taken from star.dec itself, so it survives for declinations between -1 and 0,
  // whose degrees print as 00.
  std::snprintf(text, sizeof text, "%02ld%02ld%02ld%c%02ld%02ld%02ld", raSeconds / 3600, raSeconds / 60 % 60,
                raSeconds % 60, star.dec < 0 ? '-' : '+', decSeconds / 3600, decSeconds / 60 % 60, decSeconds % 60);
  return text;
}

// The defaults are what a row prints when StarTextOf returns early or a star is absent.
struct AavsoStarText {
  std::string name = "na";
  std::string mag = "na";
};

// A star's name and instrumental magnitude (plus zeroPoint); chosen stars without a name raise
// *unnamed.
AavsoStarText StarTextOf(const CATALOG_STAR& star, double zeroPoint, bool chosen, bool* unnamed,
                         const SETTINGS_EXPORT_AAVSO& settings) {
  AavsoStarText text;
  const double flux = star.work[kAavsoStarFluxWork];
  // A star with a flux below 1 stays "na" before its name is looked at, so it cannot raise
  // *unnamed.
  if (flux < 1) return text;
  std::string name = AavsoStarName(star);
  if (name.empty()) {
    // Raised even when the position name takes over below, so that the notes can still describe
    // the star by its coordinates.
    if (chosen && unnamed != nullptr) *unnamed = true;
    if (settings.nonRegular == 0) return text;
    name = AavsoPositionName(star);
  }
  text.name = name;
  text.mag = AavsoFormat("%.3f", FluxToMagnitude(flux) + zeroPoint);
  return text;
}

// An empty list gives the caller's own marker: the row uses -9999 for check stars and 0 for
// comparison stars.
double MeanCatalogMagnitude(const std::vector<const CATALOG_STAR*>& stars, double none) {
  if (stars.empty()) return none;
  double sum = 0;
  for (const CATALOG_STAR* star : stars) sum += star->magnitude;
  return sum / static_cast<double>(stars.size());
}

void WriteAavsoRow(FILE* file, const PHOTOMETRY_SET& set, const PHOTOMETRY_ENTRY& e,
                   const SETTINGS_EXPORT_AAVSO& s, const std::string& filter, const std::string& chart) {
  const double mag = e.magMeasured + e.magOffset + set.magOffset;
  const OBSERVATION_ENTRY* obs = e.observation;
  // The offset from instrumental to reported magnitude. With mag 12.5 and an instrumental -8.2 it
  // is 20.7, and mag - zp further down gives -8.2 back. Without an observation it is 0 and both
  // magnitudes are equal.
  const double zp = obs != nullptr ? mag - FluxToMagnitude(obs->flux) : 0.0;
  std::vector<const CATALOG_STAR*> comps, checks;
  if (obs != nullptr && obs->refStars != nullptr) {
    // The lists hold pointers into refStars, so they are valid only as long as the observation's
    // stars are.
    for (const CATALOG_STAR& star : *obs->refStars) {
      ((star.flags & CATALOG_STAR_CHECK_STAR) != 0 ? checks : comps).push_back(&star);
    }
  }
  bool unnamed = false;
  AavsoStarText c, k;
  const CATALOG_STAR* check = checks.empty() ? nullptr : checks.front();
  // Only the first check star is named. Beside an ensemble its magnitude gets zp added; with one
  // comparison star or none it stays instrumental.
  if (check != nullptr && comps.size() >= 2) {
    k = StarTextOf(*check, zp, true, &unnamed, s);
    // An ensemble has no single magnitude, so c.mag keeps its "na".
    c.name = "ENSEMBLE";
  } else if (check != nullptr) {
    k = StarTextOf(*check, 0, true, &unnamed, s);
    if (comps.size() == 1) c = StarTextOf(*comps.front(), 0, true, &unnamed, s);
  } else if (comps.size() == 1) {
    c = StarTextOf(*comps.front(), 0, true, &unnamed, s);
  } else if (comps.size() >= 2) {
    c.name = "ENSEMBLE";
  }

  std::string airmass = "na";
  if (s.airmass != 0) {
    double alt = 0, az = 0, value = 0;
    // The flags give the coordinates their sign again: east = 0 with longitude 70.5 passes -70.5.
    AltAzFromRADec(&alt, &az, e.jd, s.dec, s.east ? s.longitude : -s.longitude, s.ra,
                   s.north ? s.latitude : -s.latitude);
    if (AirmassFromAltitude(&value, alt) && value > 0.000001) airmass = AavsoFormat("%.3f", value);
  }
  // timeOffset is added last; the heliocentric correction and the airmass are computed from e.jd
  // without it.
  const double date = (s.dateType != 0 ? HeliocentricDateOf(e.jd, s.ra, s.dec) : e.jd) + e.timeOffset;

  const double kRef = MeanCatalogMagnitude(checks, -9999);
  const double kIns = checks.empty() ? -9999 : kRef - zp;
  const double cRef = MeanCatalogMagnitude(comps, 0);
  const double cIns = cRef - zp;
  const std::string f3[] = {AavsoFormat("%.3f", cIns), AavsoFormat("%.3f", cRef), AavsoFormat("%.3f", kIns),
                            AavsoFormat("%.3f", kRef), AavsoFormat("%.3f", mag - zp), AavsoFormat("%.3f", mag)};
  // Without check stars both values are -9999, and the K parts are then left out of the notes.
  const bool noCheck = kRef < -99 || kIns < -99;
  std::string notes = "na";
  if (comps.size() > 1) {
    notes = "|CMAGINS=" + f3[0] + "|CREFMAG=" + f3[1];
    if (!noCheck) notes += "|KMAGINS=" + f3[2] + "|KREFMAG=" + f3[3];
    notes += "|VMAGINS=" + f3[4] + "|VMAG=" + f3[5];
  } else if (unnamed && s.nonNotes != 0) {
    // This branch is reached with at most one comparison star, so the last one is the only one.
    const CATALOG_STAR* lastComp = comps.empty() ? nullptr : comps.back();
    const CATALOG_STAR* lastCheck = checks.empty() ? nullptr : checks.back();
    auto described = [&](const CATALOG_STAR* star, const char* prefix) {
      // Passing false and null keeps this second lookup from touching the unnamed flag. The name
      // may be "na" here, and then the coordinates identify the star.
      const std::string name = star ? StarTextOf(*star, 0, false, nullptr, s).name : "na";
      const std::string dec = star ? AavsoFormat("%.5f", star->dec) : "na";
      const std::string ra = star ? AavsoFormat("%.5f", star->ra) : "na";
      return std::string("|") + prefix + "NAME=" + name + "|" + prefix + "DEC=" + dec + "|" + prefix + "RA=" + ra;
    };
    notes = described(lastComp, "C") + "|CMAGINS=" + f3[0] + "|CREFMAG=" + f3[1];
    if (!noCheck) notes += described(lastCheck, "K") + "|KMAGINS=" + f3[2] + "|KREFMAG=" + f3[3];
    notes += "|VMAGINS=" + f3[4] + "|VMAG=" + f3[5];
  }
  if (s.customNotes != 0) {
    const std::string custom = AavsoField(s.notes, sizeof s.notes);
    // Custom notes replace a bare "na" but follow generated notes after a "|".
    notes = notes == "na" ? custom : notes + "|" + custom;
  }
  // The fifteen values must keep the order of the names in WriteAavsoColumnLine. TRANS, MTYPE and
  // GROUP are the same in every row.
  std::fprintf(file, "%s,%f,%.3f,%.3f,%s,%s,%s,%s,%s,%s,%s,%s,na,%s,%s\r\n",
               AavsoField(s.starIdent, sizeof s.starIdent).c_str(), date, mag, e.magUncertainty, filter.c_str(), "NO",
               "STD", c.name.c_str(), c.mag.c_str(), k.name.c_str(), k.mag.c_str(), airmass.c_str(), chart.c_str(),
               notes.c_str());
}

}  // namespace

void WriteAavsoExtendedHeader(FILE* file, const SETTINGS_EXPORT_AAVSO& settings) {
  std::fputs("#TYPE=EXTENDED\r\n", file);
  std::fprintf(file, "#OBSCODE=%s\r\n", AavsoField(settings.obsCode, sizeof settings.obsCode).c_str());
  std::fprintf(file, "#SOFTWARE=Norvex %s\r\n", kRunningVersion);
  std::fputs("#DELIM=,\r\n", file);
  // The header has to agree with the row dates, which are heliocentric when dateType is not 0.
  if (settings.dateType == 0) std::fputs("#DATE=JD\r\n", file);
  if (settings.dateType == 1) std::fputs("#DATE=HJD\r\n", file);
  std::fputs("#OBSTYPE=CCD\r\n", file);
}

void WriteAavsoColumnLine(FILE* file) {
  std::fputs("#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AMASS,GROUP,CHART,NOTES\r\n", file);
}

std::string AavsoFilterText(const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings) {
  std::string filter;
  if (settings.filterMode == 1) {
    filter = AavsoField(settings.filter, sizeof settings.filter);
  } else if (const ALCDEF_METADATA* meta = MetadataOf(set)) {
    filter = AavsoField(meta->filter, sizeof meta->filter);
    // Only a filter of exactly "C" is rewritten: a magBand starting with 'V' gives "CV", anything
    // else, an empty one included, gives "CR".
    if (filter == "C") filter = meta->magBand[0] == 'V' ? "CV" : "CR";
  }
  // The cut applies to the override text too and equals the limit that Export uses for the filter.
  return filter.substr(0, 31);
}

std::string AavsoChartText(const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings) {
  std::string chart = settings.chartOverride != 0 ? AavsoField(settings.chartIdent, sizeof settings.chartIdent)
                                                  : AavsoField(set.chartId, sizeof set.chartId);
  if (chart.empty()) chart = "na";
  return chart.substr(0, 63);
}

void WriteAavsoExtendedRows(FILE* file, const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings) {
  if (MetadataOf(set) == nullptr) return;
  const std::string filter = AavsoFilterText(set, settings);
  const std::string chart = AavsoChartText(set, settings);
  for (const PhotometryEntryPtr& point : set.entries) WriteAavsoRow(file, set, *point, settings, filter, chart);
}
