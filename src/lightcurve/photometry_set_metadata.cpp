// Filling the metadata of a new photometry set.
#include "lightcurve/photometry_set_metadata.h"

#include <cstring>
#include <string>

#include "astrometry/catalog_codes.h"
#include "core/file_utils.h"
#include "core/telescope_text.h"

namespace {

template <size_t N>
void SetMetaText(char (&field)[N], const std::string& text) {
  // N is deduced from the array, so the bound follows the field if its size changes.
  CopyTextBounded(field, text.c_str(), static_cast<int>(N));
}

// A record text that may fill its whole array.
template <size_t N>
std::string MetaSourceText(const char (&field)[N]) {
  // strnlen stops at N, so an array without a terminator is not read past its end.
  return std::string(field, strnlen(field, N));
}

}  // namespace

void FillSetMetadata(ALCDEF_METADATA& m, const OBSERVATION_ENTRY& o, const OBSERVATORY_INFO& q,
                     const OBS_PERSONS_INVOLVED& p) {
  // Resetting first keeps values of an earlier fill out of the fields that are not set below.
  m = ALCDEF_METADATA{};
  // "0" marks an object without a number; GetObjectLabel then falls back to the name.
  SetMetaText(m.objectNumber, o.permID[0] != '\0' ? MetaSourceText(o.permID) : "0");
  // Name and designation get the same text. For object 433 with the text "2001 AB", GetObjectLabel
  // therefore shows "(433)".
  SetMetaText(m.objectName, MetaSourceText(o.provID));
  SetMetaText(m.mpcDesig, MetaSourceText(o.provID));
  m.allowSharing = 1;
  m.submitPds = 1;
  m.revisedData = 0;
  SetMetaText(m.mpcCode, MetaSourceText(q.mpc_code));
  // Despite the flag's name, nonzero means negate: a latitude of 33.5 becomes -33.5, the sign for
  // south. The longitude flag below works the same way, giving west.
  m.obsLatitude = q.state_lat_north != 0 ? -q.latitude : q.latitude;
  m.obsLongitude = q.state_lon_east != 0 ? -q.longitude : q.longitude;
  SetMetaText(m.magBand, GetBandCodeText(o.bandCode, CATALOG_TEXT_PHOTOMETRY));
  SetMetaText(m.filter, GetFilterCodeText(o.filterBandCode, CATALOG_TEXT_PHOTOMETRY));
  m.standard = ALCDEF_STANDARD_INTERNAL;
  SetMetaText(m.ciBand, "NONE");
  m.reducedMags = ALCDEF_APPLIED_NONE;
  m.expJd = ALCDEF_EXPJD_MID;
  // The cast drops any fraction.
  m.exposure = static_cast<int32_t>(o.exposureFirst);
  // Here and in observers the keyword and equals sign are part of the stored text, unlike in the
  // other fields.
  SetMetaText(m.comment, "COMMENT=None");
  SetMetaText(m.contactInfo, "[" + MetaSourceText(p.email_alcdef) + "]");
  SetMetaText(m.contactName, MetaSourceText(p.submitter));
  SetMetaText(m.observers, "OBSERVERS=" + MetaSourceText(p.observers));
  SetMetaText(m.facility, MetaSourceText(q.name));
  SetMetaText(m.telescope, FormatTelescopeText(q));
  SetMetaText(m.detector, "CCD");
  SetMetaText(m.epoch, "J2000.0");
  m.delimiter = ALCDEF_DELIMITER_PIPE;
}
