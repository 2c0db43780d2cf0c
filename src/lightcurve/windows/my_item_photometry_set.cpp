// One row of the photometry sets table.
#include "lightcurve/windows/my_item_photometry_set.h"

#include <cstdio>

#include "core/file_utils.h"
#include "lightcurve/photometry_set.h"

namespace {

// Turns a photometry set into the texts of one table row and finds them again by column
// identifier. FromSet takes a snapshot: it copies the numbers and formats the metadata once, so a
// later change to the set shows only in a newly built row. CellText formats the four numeric
// columns on request and returns the stored strings for the others.
std::string PhotoItemFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The value with a "+" before values that are not negative.
std::string PhotoItemSigned(const char* format, double value) {
  return (value >= 0 ? "+" : "") + PhotoItemFormat(format, value);
}

// The flag decides, not the value: a valid 12.5 with "%.2f" gives "+12.50", an invalid one "---".
std::string PhotoItemAngle(bool valid, const char* format, double value) {
  return valid ? PhotoItemSigned(format, value) : "---";
}

}  // namespace

MyItemPhotometrySet MyItemPhotometrySet::FromSet(PHOTOMETRY_SET* set) {
  MyItemPhotometrySet item;
  item.itemData = set;
  // A null set gives a row of zeros and empty texts, not dashes.
  if (set == nullptr) return item;
  item.Set = set->number;
  item.NumDP = static_cast<int32_t>(set->entries.size());
  item.MagOff = set->magOffset;
  item.MagMedian = set->medianMeasured;
  // The numeric columns are filled before this test, so they show even for a set without metadata.
  const ALCDEF_METADATA* m = MetadataOf(*set);
  if (m == nullptr) {
    for (std::string* text : {&item.ObjNum, &item.ObjName, &item.MPCDesig, &item.DateTime, &item.MPCCode,
                              &item.Filter, &item.MagBand, &item.ObsLon, &item.ObsLat, &item.ExpJD, &item.RA,
                              &item.DE, &item.Phase, &item.PABL, &item.PABB}) {
      *text = "---";
    }
    return item;
  }
  item.ObjNum = FixedText(m->objectNumber);
  item.ObjName = FixedText(m->objectName);
  item.MPCDesig = FixedText(m->mpcDesig);
  char date[80];
  // Month, day and time are padded to two digits, which gives texts such as "2024-03-05 07:08:09".
  std::snprintf(date, sizeof date, "%i-%02i-%02i %02i:%02i:%02i", m->sessionYear, m->sessionMonth, m->sessionDay,
                m->sessionHour, m->sessionMinute, m->sessionSecond);
  item.DateTime = date;
  item.MPCCode = FixedText(m->mpcCode);
  item.Filter = FixedText(m->filter);
  item.MagBand = FixedText(m->magBand);
  item.ObsLon = PhotoItemSigned("%.6f", m->obsLongitude);
  item.ObsLat = PhotoItemSigned("%.5f", m->obsLatitude);
  // Any value other than 0 and 1 reads as "END".
  item.ExpJD = m->expJd == 0 ? "START" : m->expJd == 1 ? "MID" : "END";
  item.RA = FixedText(m->objectRa);
  item.DE = FixedText(m->objectDec);
  item.Phase = PhotoItemAngle(m->hasPhase != 0, "%.2f", m->phase);
  item.PABL = PhotoItemAngle(m->hasPabl != 0, "%.1f", m->pabl);
  item.PABB = PhotoItemAngle(m->hasPabb != 0, "%.1f", m->pabb);
  return item;
}

std::string MyItemPhotometrySet::CellText(const std::string& identifier) const {
  if (identifier == "Set") return std::to_string(Set);
  if (identifier == "NumDP") return std::to_string(NumDP);
  // The magnitudes carry no plus sign, unlike the angles: 0.5 gives "0.50".
  if (identifier == "MagOff") return PhotoItemFormat("%.2f", MagOff);
  if (identifier == "MagMedian") return PhotoItemFormat("%.2f", MagMedian);
  const std::pair<const char*, const std::string*> texts[] = {
      {"ObjNum", &ObjNum}, {"ObjName", &ObjName}, {"MPCDesig", &MPCDesig}, {"DateTime", &DateTime},
      {"MPCCode", &MPCCode}, {"Filter", &Filter}, {"MagBand", &MagBand}, {"ObsLon", &ObsLon},
      {"ObsLat", &ObsLat}, {"ExpJD", &ExpJD}, {"RA", &RA}, {"DE", &DE},
      {"Phase", &Phase}, {"PABL", &PABL}, {"PABB", &PABB}};
  // The identifiers must match exactly, including case.
  for (const auto& [id, text] : texts) {
    if (identifier == id) return *text;
  }
  return {};
}
