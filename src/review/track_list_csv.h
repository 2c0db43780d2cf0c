// The track list as CSV text: one header line and one line per track, every line ended by "\r\n".
// Text fields are quoted with doubled inner quotes and guarded against spreadsheet formulas; the
// quote-aware reader gives the fields back as written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tracking/img_track.h"
#include "tracking/settings_track_navigator.h"

class CImgData;

// The optional columns of one export.
struct TRACK_CSV_COLUMNS {
  bool trackEnd = false;  // X2,Y2
  bool flux = false;      // snr1,flux1,snr2,flux2,snr3,flux3
};

// The optional columns are on when their setting is set and the export comes from the menu, or
// from an unattended run with applyInAutoRun set.
TRACK_CSV_COLUMNS TrackCsvColumns(const SETTINGS_TRACK_NAVIGATOR& settings, bool fromMenu);
std::string TrackCsvHeader(const TRACK_CSV_COLUMNS& columns);

// Flux and signal-to-noise ratio of a track in aperture k (1, 2 or 3); false when not measured.
using TrackFluxMeasure = std::function<bool(const IMG_TRACK& track, int k, double* flux, double* snr)>;

// What a row needs besides the track: the reference image (null: no speed and PA), the
// observation times of the loaded images for the end position, and the flux measurement.
struct TRACK_CSV_CONTEXT {
  const CImgData* reference = nullptr;
  std::vector<double> imageTimes;
  TrackFluxMeasure measureFlux;
};

// A text field: between double quotes, inner quotes doubled; a text starting with '=', '+', '-'
// or '@' gets a leading apostrophe so that a spreadsheet shows it as text.
std::string CsvTextField(std::string_view text);
// The reverse of the formula guard for a field read back.
std::string UnguardCsvText(std::string_view field);

// One line (with "\r\n") for the track at 0-based row index `row`; speed and PA are computed
// afresh from the track's motion and the reference image.
std::string TrackCsvRow(const IMG_TRACK& track, const TRACK_CSV_CONTEXT& context, int row, const TRACK_CSV_COLUMNS& columns);

// Writes the file through a temporary file, so that a failed export leaves no partial file;
// progress lines "Exporting...%.1f%%" and "Export complete." go to the status log while flux is
// measured. false when the file cannot be written.
bool WriteTrackCSV(const std::string& path, const std::vector<IMG_TRACK*>& tracks, const TRACK_CSV_CONTEXT& context,
                   const TRACK_CSV_COLUMNS& columns);

// Splits CSV text into lines of fields (RFC 4180: quoted fields may hold commas, doubled quotes
// and line breaks; lines end with "\r\n" or "\n"). Quoted fields lose their quotes; the formula
// guard is kept.
std::vector<std::vector<std::string>> ParseCsvText(std::string_view text);
// Reads and splits a file; false when it cannot be read.
bool ReadCsvFile(const std::string& path, std::vector<std::vector<std::string>>* lines);
