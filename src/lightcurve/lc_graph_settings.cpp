// The light-curve graph settings file and its older layouts.
#include "lightcurve/lc_graph_settings.h"

#include <cstring>
#include <span>

#include "core/settings_file.h"

namespace {

// Reads and writes the graph settings record and turns records of two older layouts into the
// current one. LoadGraphSettings sets the defaults, then passes the layout table to LoadSettings;
// the converters in that table zero the record, copy what the old layout held and fill in what
// they do not read. The sizes in the table must cover the highest offset a converter reads.
template <class T>
T ReadAt(std::span<const uint8_t> bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// A fresh record of zeros with the title copied from the start of an old one.
void StartFromZeros(std::span<const uint8_t> r, LC_GRAPH_SETTINGS& s) {
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  std::memcpy(s.szTitle, r.data(), 511);
}

// The older layouts hold one mode number where the record now has two flags: 1 sets the fixed
// range, 2 the fixed interval, and any other value clears both.
void SetVerticalMode(uint32_t mode, LC_GRAPH_SETTINGS& s) {
  s.bFixedRange = mode == 1 ? 1 : 0;
  s.bFixedInterval = mode == 2 ? 1 : 0;
}

void Convert20011(std::span<const uint8_t> r, LC_GRAPH_SETTINGS& s) {
  StartFromZeros(r, s);
  std::memcpy(&s.dRangeFixed, r.data() + 912, 32);
  s.bHorzFixedIntervalPhase = r[952];
  std::memcpy(&s.bDisplayTitle, r.data() + 944, 8);  // five flags, two reserved, horizontal interval
  s.nTitleMode = ReadAt<uint32_t>(r, 956);
  s.nHorzLines = ReadAt<uint32_t>(r, 960);
  SetVerticalMode(ReadAt<uint32_t>(r, 964), s);
  std::memcpy(&s.nColorCurve, r.data() + 968, 9 * sizeof(uint32_t));
}

void Convert20003(std::span<const uint8_t> r, LC_GRAPH_SETTINGS& s) {
  StartFromZeros(r, s);
  s.dRangeFixed = ReadAt<double>(r, 952);
  // StartFromZeros wiped the member defaults, so the three intervals that are not read from this
  // layout need theirs put back here.
  s.dIntervalFixed = 0.05;
  s.dHorzFixedInterval = 0.5;
  s.dHorzFixedIntervalPhase = 0.1;
  std::memcpy(&s.bDisplayTitle, r.data() + 912, 4);
  s.bDisplayLegend = r[916];
  s.nTitleMode = ReadAt<uint32_t>(r, 1000);
  s.nHorzLines = ReadAt<uint32_t>(r, 1004);
  SetVerticalMode(ReadAt<uint32_t>(r, 960), s);
  s.nColorCurve = ReadAt<uint32_t>(r, 964);
  std::memcpy(&s.nSizeTitle, r.data() + 920, 8 * sizeof(uint32_t));
}

constexpr SettingsLayout<LC_GRAPH_SETTINGS> kGraphSettingsLayouts[] = {
    {kLcGraphSettingsVersion20011, 1064, Convert20011},
    {kLcGraphSettingsVersion20003, 1016, Convert20003},
};

}  // namespace

bool LoadGraphSettings(LC_GRAPH_SETTINGS& settings) {
  settings = LC_GRAPH_SETTINGS{};
  return LoadSettings(kLcGraphSettingsFile, kLcGraphSettingsVersion, settings,
                      std::span<const SettingsLayout<LC_GRAPH_SETTINGS>>(kGraphSettingsLayouts));
}

bool SaveGraphSettings(const LC_GRAPH_SETTINGS& settings) {
  return SaveSettings(kLcGraphSettingsFile, kLcGraphSettingsVersion, settings);
}
