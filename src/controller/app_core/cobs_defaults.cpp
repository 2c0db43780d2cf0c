// The fields of host.get_cobs_defaults: the measurement of the comet photometry window, the ICQ
// settings, the active observatory profile and the first loaded image, read on the main thread.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "comets/comet_photometry_dlg.h"
#include "comets/icq_fields.h"
#include "comets/settings_comet_icq.h"
#include "controller/app_core.h"
#include "controller/app_core/cobs_defaults.h"
#include "core/telescope_text.h"
#include "core/time_utils.h"
#include "image/img_data.h"
#include "orbits/element_columns.h"

namespace {

// The format must consume exactly one double. A width in it pads with blanks that stay in the
// result, so "%4.1f" turns 8.5 into " 8.5"; text beyond 127 characters is cut off.
std::string CobsFormat(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Strips blanks only, not tabs or line ends. Text without any other character returns early,
// because substr would throw on npos. For "  2.5 " begin is 2 and the last non-blank is at 4, so 3
// characters are kept.
std::string CobsTrimmed(std::string text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

// Appends to the list without clearing it, and adds nothing when it returns false.
bool CollectCobsDefaults(CAppCore& core, std::vector<std::pair<std::string, std::string>>* fields) {
  CCometPhotometryDlg* dlg = core.GetDlgCometPhotometry();
  if (dlg == nullptr) return false;
  SETTINGS_COMET_ICQ icq;
  LoadCometICQSettings(&icq);
  // Each key is added on every successful call, with an empty or zero value where a source is
  // missing, so the order and number of entries stay fixed.
  auto add = [&](const char* key, std::string value) { fields->emplace_back(key, std::move(value)); };

  std::string cometName, longName;
  dlg->GetEnteredNames(&cometName, &longName);
  // Cut first, then trimmed: a blank in front of the parenthesis would otherwise end the name.
  CutAtParenthesis(&cometName);
  add("comet_name", CobsTrimmed(cometName));
  add("observer_icq", dlg->GetObserverCode(icq));
  int year, month, day, hour, minute, second;
  SplitUnixTime(FloorUnixSeconds(dlg->GetObsTime()), &year, &month, &day, &hour, &minute, &second);
  char date[64];
  std::snprintf(date, sizeof date, "%i %02i %02i %02i:%02i:%02i", year, month, day, hour, minute, second);
  add("obs_date", date);
  bool defined = false;
  // The profile may be null, so each use of it below checks first.
  const OBSERVATORY_INFO* site = core.GetObservatory(&defined);
  std::string location;
  if (icq.includeLocation && site != nullptr) {
    // strnlen stops at the array's size, so a name or code that fills its array without a
    // terminator is not read past the end.
    location = std::string(site->name, strnlen(site->name, sizeof site->name)) + " (MPC " +
               std::string(site->mpc_code, strnlen(site->mpc_code, sizeof site->mpc_code)) + ")";
  }
  add("obs_location", location);
  add("obs_magnitude", CobsFormat("%4.1f", dlg->GetMagnitude()));
  const ICQRefAndMethod ref = dlg->GetICQRefAndMethod();
  // autoMethod switches only the method; the catalogue below comes from the measurement either
  // way.
  add("obs_method", std::string(1, icq.autoMethod ? ref.method : icq.method[0]));
  add("ref_catalog", ref.ref);
  add("inst_aperture", CobsFormat("%5.1f", site ? site->telescope_aperture * 100 : 0));
  add("inst_type", std::string(icq.telescope, strnlen(icq.telescope, sizeof icq.telescope)));
  double focalRatio = 0;
  int decimals = 0;
  // A failed parse may have touched the value, so it is set back to 0.
  if (site == nullptr || !ParseFocalRatio(*site, &focalRatio, &decimals)) focalRatio = 0;
  // Adding 0.5 before the cast rounds a non-negative ratio to the nearest integer: 6.3 gives 6,
  // 7.5 gives 8.
  add("inst_ratio", std::to_string(static_cast<int>(focalRatio + 0.5)));
  // This field carries the comet exposure, rounded the same way.
  add("inst_power", std::to_string(static_cast<int>(dlg->GetCometExposure() + 0.5)));
  const std::string coma = CobsTrimmed(FormatComaDiameter(dlg->GetComaDiameterArcmin()));
  add("coma_diameter", coma);
  add("phot_aper_size", coma);
  add("phot_aper_shape", "C");
  add("phot_aper_unit", "m");
  add("cam_type", std::string(icq.camera, strnlen(icq.camera, sizeof icq.camera)));
  add("chip_type", std::string(icq.chip, strnlen(icq.chip, sizeof icq.chip)));
  add("software", "NVX");
  add("img_corr", std::to_string(dlg->GetCalibrationCode(icq)));
  add("obs_pub", "U");
  add("img_num", std::to_string(dlg->GetImageCount()));
  add("img_coadd", dlg->GetImageCount() >= 2 ? "*" : "");
  add("mag_error", dlg->FormatMagError());
  add("comp_star_mag", dlg->FormatCompStarMag());
  // Without a loaded image both pixel sizes are empty rather than 0.
  const CImgData* first = core.GetImage(0);
  const std::string pixel = first ? CobsFormat("%.1f", first->GetPixelScale()) : "";
  add("pix_size_x", pixel);
  add("pix_size_y", pixel);
  add("pix_size_unit", "s");
  add("obs_comment", icq.includeCometAlt ? CobsFormat("Comet Alt. %.1f", dlg->GetCometAltitude()) : "");
  add("tail_length", dlg->FormatTailLength());
  add("tail_length_unit", dlg->GetTailLengthUnit());
  add("tail_pa", dlg->FormatTailPA());
  return true;
}
