// Labels of the plotted object.
#include "lightcurve/photometry_object_label.h"

#include <cstdlib>
#include <string_view>

#include "core/file_utils.h"

namespace {

// A provisional designation starts with a year from 1800 to 3000 and a space ("2001 AB").
bool LooksProvisional(std::string_view name) {
  // The length test comes first so that name[4] exists. The shortest text that passes is a year, a
  // space and nothing more.
  if (name.size() < 5 || name[4] != ' ') return false;
  const std::string year(name.substr(0, 4));
  // strtol stops at the first character that is not a digit, so "20th " yields 20 and plain words
  // yield 0. Both fall outside the year range.
  const long value = std::strtol(year.c_str(), nullptr, 10);
  return value >= 1800 && value <= 3000;
}

}  // namespace

bool GetObjectLabel(const PhotometrySetList& sets, const PHOTOMETRY_PARAM& param, std::string* label) {
  label->clear();
  for (const PhotometrySetPtr& set : sets) {
    if (!IsSetIncluded(*set, param)) continue;
    const ALCDEF_METADATA* meta = MetadataOf(*set);
    if (meta == nullptr) continue;
    // Copied into a string because strtol needs a terminated text.
    const std::string number(FixedText(meta->objectNumber));
    const std::string_view name = FixedText(meta->objectName);
    // FillSetMetadata writes "0" when there is no permanent number, so a number counts only above
    // zero; otherwise the name is tried next.
    if (!number.empty() && std::strtol(number.c_str(), nullptr, 10) > 0) {
      if (!name.empty() && !LooksProvisional(name)) {
        *label = number + " " + std::string(name);
      } else {
        *label = "(" + number + ")";
      }
      return true;
    }
    if (!name.empty()) {
      *label = name;
      return true;
    }
    const std::string_view designation = FixedText(meta->mpcDesig);
    if (!designation.empty()) {
      *label = designation;
      return true;
    }
  }
  return false;
}
