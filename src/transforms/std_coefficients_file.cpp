// The coefficients file's text.
#include "transforms/std_coefficients_file.h"

#include "core/format_text.h"

std::string FormatStdCoefficientsText(const std::vector<STD_COEFFICIENT_ENTRY>& entries, const std::string& version,
                                      const std::string& telescope, std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  std::string text = "[Setup]\n";
  text += FormatText("description= Norvex - Version %s, Telescope= %s, Time created (UT) = %i_%02i_%02i_%02i:%02i:%02i",
                     version.c_str(), telescope.c_str(), utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec) +
          "\n";
  const auto section = [&](const char* heading, double STD_COEFFICIENT_ENTRY::*value) {
    text += heading;
    text += '\n';
    for (const STD_COEFFICIENT_ENTRY& e : entries) text += FormatText("%s= %.3f", e.name, e.*value) + "\n";
  };
  section("[Coefficients]", &STD_COEFFICIENT_ENTRY::coefficient);
  section("[Error]", &STD_COEFFICIENT_ENTRY::error);
  section("[R Squared Values]", &STD_COEFFICIENT_ENTRY::rSquared);
  return text;
}
