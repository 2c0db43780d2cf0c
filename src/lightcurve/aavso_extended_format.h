// The AAVSO extended format: header lines, the column line and one row per photometry point, with
// the comparison and check stars of the point's measurement, airmass, dates and notes.
#pragma once

#include <cstdio>
#include <string>

#include "lightcurve/aavso_extended_writer.h"
#include "lightcurve/photometry_set.h"
#include "lightcurve/settings_export_aavso.h"

// Header lines from "#TYPE=EXTENDED" to "#OBSTYPE=CCD".
void WriteAavsoExtendedHeader(FILE* file, const SETTINGS_EXPORT_AAVSO& settings);
void WriteAavsoColumnLine(FILE* file);
// Every point of the set; nothing for a set without metadata.
void WriteAavsoExtendedRows(FILE* file, const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings);
// The set's FILT text: the override filter, else its FILTER ("C" becomes "CV" or "CR" by MAGBAND).
std::string AavsoFilterText(const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings);
// The set's CHART text: the override chart, else the set's chart cut to 63 characters, else "na".
std::string AavsoChartText(const PHOTOMETRY_SET& set, const SETTINGS_EXPORT_AAVSO& settings);

// The writer the photometry window's file walk calls, over one copy of the settings.
class AavsoSettingsWriter final : public AavsoExtendedWriter {
 public:
  explicit AavsoSettingsWriter(const SETTINGS_EXPORT_AAVSO& settings) : m_settings(settings) {}
  void WriteHeader(FILE* file) override { WriteAavsoExtendedHeader(file, m_settings); }
  void WriteColumns(FILE* file) override { WriteAavsoColumnLine(file); }
  void WriteRows(FILE* file, const PHOTOMETRY_SET& set) override { WriteAavsoExtendedRows(file, set, m_settings); }

 private:
  const SETTINGS_EXPORT_AAVSO& m_settings;
};
