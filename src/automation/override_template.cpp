// Building the override-file template from a configuration.
#include "automation/override_template.h"

#include "automation/config.h"

namespace {

// Builds the template as bannered sections in one growing string. The configuration's entries are
// walked twice, once for the required ones and once for the rest, so each entry appears exactly
// once and keeps its order within its section.
constexpr const char* kRule = "################################";

void AddLine(std::string& text, const std::string& line) { text += line + "\r\n"; }

void AddBanner(std::string& text, const char* title) {
  AddLine(text, kRule);
  // The title supplies its own '#' at both ends, so the banner's lines all start with that sign.
  AddLine(text, title);
  AddLine(text, kRule);
}

void AddEntries(std::string& text, const CConfig& config, bool required) {
  for (const CONFIG_ENTRY& entry : config.Entries()) {
    if (entry.required == required) AddLine(text, entry.name + "=" + entry.value);
  }
}

}  // namespace

std::string OverrideTemplateText(const CConfig& config) {
  std::string text;
  AddBanner(text, "# Norvex Override File          #");
  AddLine(text, "");
  AddBanner(text, "# Required items               #");
  AddEntries(text, config, true);
  AddLine(text, "");
  AddBanner(text, "# Optional items               #");
  AddEntries(text, config, false);
  AddLine(text, kRule);
  return text;
}
