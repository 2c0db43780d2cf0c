// The threshold-evaluation result file and CSV export.
#include "tracking/eval_result_file.h"

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/little_endian.h"

// Groups a flat list of records into rows by target size and moves such a set to and from bytes
// and out to CSV text. SerializeEvalResultFile and ParseEvalResultFile mirror each other: both
// must handle the same fields in the same order, so a layout change touches both and calls for a
// new version number. The functions that take a path only wrap these in-memory ones.
void GroupEvalResults(const std::vector<EVAL_THRESHOLD_RESULT>& results, std::vector<EvalTargetSize>& rows) {
  for (const EVAL_THRESHOLD_RESULT& r : results) {
    EvalTargetSize* row = nullptr;
    for (EvalTargetSize& candidate : rows) {
      // The flags are not part of the key: a record that matches on the three values joins the row
      // even if its flags differ, and the row keeps those of its first record. A NaN equals
      // nothing, so such a record starts a row of its own.
      if (candidate.FWHM == r.FWHM && candidate.SNR == r.SNR && candidate.Mag == r.Mag) {
        row = &candidate;
        break;
      }
    }
    if (row == nullptr) {
      EvalTargetSize made;
      made.FWHM = r.FWHM;
      made.SNR = r.SNR;
      made.Mag = r.Mag;
      made.FWHM_Pixels = r.FWHM_Pixels;
      made.Mag_Measured = r.Mag_Measured;
      rows.push_back(std::move(made));
      // push_back may move the rows, so the pointer is taken afterwards and used only within this
      // pass.
      row = &rows.back();
    }
    row->runs.push_back(r);
  }
}

std::vector<uint8_t> SerializeEvalResultFile(const EvalResultSet& set) {
  ByteWriter w;
  w.Write<uint32_t>(kEvalResultFileVersion);
  w.WriteRecord(set.metadata);
  w.Write<uint32_t>(0);
  w.Write<uint32_t>(0);
  w.Write<int32_t>(static_cast<int32_t>(set.rows.size()));
  for (const EvalTargetSize& row : set.rows) {
    w.Write<double>(row.FWHM);
    w.Write<double>(row.SNR);
    w.Write<double>(row.Mag);
    w.Write<uint8_t>(row.FWHM_Pixels);
    w.Write<uint8_t>(row.Mag_Measured);
    w.Write<int32_t>(static_cast<int32_t>(row.runs.size()));
    for (const EVAL_THRESHOLD_RESULT& run : row.runs) w.WriteRecord(run);
  }
  return w.Take();
}

namespace {

// Bytes of a row before its runs: three doubles, two flags and the run count.
constexpr size_t kEvalRowHeadBytes = 3 * sizeof(double) + 2 + sizeof(int32_t);

bool ReadEvalRow(ByteReader& r, EvalTargetSize& row) {
  int32_t runs = 0;
  if (!r.Read(row.FWHM) || !r.Read(row.SNR) || !r.Read(row.Mag) || !r.Read(row.FWHM_Pixels) ||
      !r.Read(row.Mag_Measured) || !r.Read(runs)) {
    return false;
  }
  // Checked before the resize, so a damaged count cannot ask for a huge allocation. Dividing the
  // bytes left, rather than multiplying the count, cannot overflow.
  if (runs < 0 || static_cast<size_t>(runs) > r.Remaining() / sizeof(EVAL_THRESHOLD_RESULT)) return false;
  row.runs.resize(static_cast<size_t>(runs));
  for (EVAL_THRESHOLD_RESULT& run : row.runs) {
    if (!r.ReadRecord(run)) return false;
  }
  return true;
}

}  // namespace

EvalResultFileStatus ParseEvalResultFile(std::span<const uint8_t> bytes, EvalResultSet& out) {
  ByteReader r(bytes);
  uint32_t version = 0;
  if (!r.Read(version)) return EvalResultFileStatus::kIncomplete;
  if (version != kEvalResultFileVersion) return EvalResultFileStatus::kBadVersion;
  EvalResultSet set;
  int32_t count = 0;
  if (!r.ReadRecord(set.metadata) || !r.Skip(2 * sizeof(uint32_t)) || !r.Read(count)) {
    return EvalResultFileStatus::kIncomplete;
  }
  // A row takes at least its 30 head bytes (24 + 2 + 4), so 95 bytes left allow at most 3 rows and
  // a count of 4 is refused here.
  if (count < 0 || static_cast<size_t>(count) > r.Remaining() / kEvalRowHeadBytes) {
    return EvalResultFileStatus::kIncomplete;
  }
  set.rows.resize(static_cast<size_t>(count));
  for (EvalTargetSize& row : set.rows) {
    if (!ReadEvalRow(r, row)) return EvalResultFileStatus::kIncomplete;
  }
  // Only a fully parsed set reaches the caller.
  out = std::move(set);
  return EvalResultFileStatus::kOk;
}

EvalResultFileStatus ReadEvalResultFile(const std::string& path, EvalResultSet& out) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) return EvalResultFileStatus::kCannotOpen;
  return ParseEvalResultFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out);
}

bool WriteEvalResultFile(const std::string& path, const EvalResultSet& set) {
  return WriteFileAtomic(path, SerializeEvalResultFile(set));
}

std::string FormatEvalResultsCsv(const std::vector<EvalTargetSize>& rows) {
  std::string text = "FWHM,SNR,Mag,Sensitivity,Granularity,PctDetected,NumTracks,Time(ms)\r\n";
  for (const EvalTargetSize& row : rows) {
    for (const EVAL_THRESHOLD_RESULT& run : row.runs) {
      // The values follow the column order of the header line above; a row without runs adds no
      // line.
      text += FormatText("%f,%f,%f,%i,%i,%f,%i,%f\r\n", row.FWHM, row.SNR, row.Mag, run.Sensitivity, run.Granularity,
                         run.PctDetected, run.NumTracks, run.TimeMs);
    }
  }
  return text;
}

bool WriteEvalResultsCsv(const std::string& path, const std::vector<EvalTargetSize>& rows) {
  const std::string text = FormatEvalResultsCsv(rows);
  return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
