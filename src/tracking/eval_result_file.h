// The threshold-evaluation result set: the sweep's records grouped by target size, the result file
// that saves it (version 0x20001, little-endian) and its CSV export.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tracking/eval_threshold_records.h"

constexpr uint32_t kEvalResultFileVersion = 0x20001;

// One target size: its width, SNR and magnitude and the runs made with it.
struct EvalTargetSize {
  double FWHM = 0;
  double SNR = 0;
  double Mag = 0;
  double OtherMag = 0;      // the magnitude of the matching row of a compared set
  uint8_t FWHM_Pixels = 0;  // as the records' flag: 1 = the width is in pixels
  uint8_t Mag_Measured = 0;
  bool compared = false;  // a matching row was found in another set
  std::vector<EVAL_THRESHOLD_RESULT> runs;
};

struct EvalResultSet {
  EVAL_THRESHOLD_RUN metadata{};
  std::vector<EvalTargetSize> rows;
};

enum class EvalResultFileStatus { kOk, kCannotOpen, kBadVersion, kIncomplete };

// Appends each record to the row of exactly its width, SNR and magnitude, making the row (with the
// record's flags) when there is none yet.
void GroupEvalResults(const std::vector<EVAL_THRESHOLD_RESULT>& results, std::vector<EvalTargetSize>& rows);

// The file's bytes: version, metadata, two zero words, the row count and per row its values, flags,
// run count and runs. Comparison data is not stored.
std::vector<uint8_t> SerializeEvalResultFile(const EvalResultSet& set);
// Parses the bytes of a result file into `out`. Every count is checked against the bytes left: a
// file that ends early or holds a negative count is kIncomplete and `out` is left untouched, as it
// is for another version word.
EvalResultFileStatus ParseEvalResultFile(std::span<const uint8_t> bytes, EvalResultSet& out);
// Reads the file at `path` through ParseEvalResultFile; kCannotOpen when it cannot be read.
EvalResultFileStatus ReadEvalResultFile(const std::string& path, EvalResultSet& out);
// Writes the set through a temporary file renamed into place; false when that failed.
bool WriteEvalResultFile(const std::string& path, const EvalResultSet& set);

// The CSV text: a header line, then one line per run, rows in order and runs in list order.
std::string FormatEvalResultsCsv(const std::vector<EvalTargetSize>& rows);
// Writes FormatEvalResultsCsv through a temporary file renamed into place; false when that failed.
bool WriteEvalResultsCsv(const std::string& path, const std::vector<EvalTargetSize>& rows);
