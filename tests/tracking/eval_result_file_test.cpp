// The threshold-evaluation result file against bytes written by hand, the refused version, files
// cut at every byte, the grouping of records into rows and the CSV export.
#include "tracking/eval_result_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Builds a result file byte by byte in little-endian order, without the serializer, and holds the
// parser and the writer to it in both directions. The same bytes then serve damaged: with another
// version, cut at each length, and with counts overwritten in place. The refusals must leave the
// caller's set as it was. The remaining tests make run records, group them into rows and compare
// the CSV text with a fixed copy.
void PutEvalLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
// Stretches without a value are zeros, and the writer has to produce them as zeros too, because
// the tests compare whole files.
void PutEvalZeros(std::vector<uint8_t>& out, int count) { out.insert(out.end(), static_cast<size_t>(count), 0); }

// One row (FWHM 2.5 px, SNR 5, magnitude 15.5 measured) with one run at sensitivity 45 and
// granularity 80: 62.5 % found, 250 ms, 7 tracks; the sweep ran from 1000 to 1042 s in 2 loops.
// Doubles are written as their IEEE bit patterns.
std::vector<uint8_t> EvalResultFileBytes(uint32_t version) {
  std::vector<uint8_t> b;
  PutEvalLE(b, version, 4);
  PutEvalLE(b, 1000, 8);  // metadata: start, end, valid, 3 zero, iterations, 56 zero
  PutEvalLE(b, 1042, 8);
  PutEvalLE(b, 1, 1);
  PutEvalZeros(b, 3);
  PutEvalLE(b, 2, 4);
  PutEvalZeros(b, 56);
  PutEvalZeros(b, 8);                      // two zero words
  PutEvalLE(b, 1, 4);                      // one row
  // The exponent field 0x400 stands for a factor of 2 and the fraction digit 4 for 0.25, so the
  // value is 1.25 * 2 = 2.5.
  PutEvalLE(b, 0x4004000000000000, 8);     // 2.5
  PutEvalLE(b, 0x4014000000000000, 8);     // 5.0
  PutEvalLE(b, 0x402F000000000000, 8);     // 15.5
  PutEvalLE(b, 1, 1);                      // width in pixels
  PutEvalLE(b, 1, 1);                      // magnitude measured
  PutEvalLE(b, 1, 4);                      // one run
  // A run repeats the width, SNR, magnitude and both flags of the row it belongs to.
  PutEvalLE(b, 0x4004000000000000, 8);     // run: 2.5
  PutEvalLE(b, 0x4014000000000000, 8);     // 5.0
  PutEvalLE(b, 0x402F000000000000, 8);     // 15.5
  PutEvalLE(b, 1, 1);
  PutEvalLE(b, 1, 1);
  PutEvalZeros(b, 2);
  PutEvalLE(b, 45, 4);
  PutEvalLE(b, 80, 4);
  PutEvalZeros(b, 4);
  PutEvalLE(b, 0x404F400000000000, 8);     // 62.5
  PutEvalLE(b, 0x406F400000000000, 8);     // 250.0
  PutEvalLE(b, 7, 4);
  PutEvalZeros(b, 36);
  return b;
}

TEST(EvalResultFile, ReadsAndWritesTheHandWrittenBytes) {
  const std::vector<uint8_t> bytes = EvalResultFileBytes(0x20001);
  // Version, metadata, two zero words, row count, row and run. The row's 30 bytes are three
  // doubles, two flags and the run count.
  ASSERT_EQ(bytes.size(), 4u + 80 + 8 + 4 + 30 + 96);
  EvalResultSet set;
  ASSERT_EQ(ParseEvalResultFile(bytes, set), EvalResultFileStatus::kOk);
  EXPECT_EQ(set.metadata.StartTime, 1000);
  EXPECT_EQ(set.metadata.EndTime, 1042);
  EXPECT_EQ(set.metadata.HasInfo, 1);
  EXPECT_EQ(set.metadata.Iterations, 2);
  ASSERT_EQ(set.rows.size(), 1u);
  const EvalTargetSize& row = set.rows[0];
  EXPECT_EQ(row.FWHM, 2.5);
  EXPECT_EQ(row.SNR, 5.0);
  EXPECT_EQ(row.Mag, 15.5);
  EXPECT_EQ(row.FWHM_Pixels, 1);
  EXPECT_EQ(row.Mag_Measured, 1);
  EXPECT_FALSE(row.compared);
  ASSERT_EQ(row.runs.size(), 1u);
  EXPECT_EQ(row.runs[0].Sensitivity, 45);
  EXPECT_EQ(row.runs[0].Granularity, 80);
  EXPECT_EQ(row.runs[0].PctDetected, 62.5);
  EXPECT_EQ(row.runs[0].TimeMs, 250.0);
  EXPECT_EQ(row.runs[0].NumTracks, 7);

  // Written back byte for byte, also through the file; comparison data is not stored.
  set.rows[0].compared = true;
  set.rows[0].OtherMag = 14.0;
  EXPECT_EQ(SerializeEvalResultFile(set), bytes);
  testsupport::TempDir dir;
  const std::string path = (dir / "results.dat").string();
  ASSERT_TRUE(WriteEvalResultFile(path, set));
  EXPECT_EQ(testsupport::ReadBytes(path), bytes);
  EvalResultSet reread;
  ASSERT_EQ(ReadEvalResultFile(path, reread), EvalResultFileStatus::kOk);
  EXPECT_FALSE(reread.rows[0].compared);
  EXPECT_EQ(reread.rows[0].OtherMag, 0.0);
}

TEST(EvalResultFile, RefusesOtherVersionsMissingFilesAndEveryCutLeavingTheSetAlone) {
  EvalResultSet set;
  // Three empty rows act as a marker: the file holds one row, so a set that was replaced or
  // cleared would no longer have three.
  set.rows.resize(3);
  EXPECT_EQ(ParseEvalResultFile(EvalResultFileBytes(0x20000), set), EvalResultFileStatus::kBadVersion);
  EXPECT_EQ(set.rows.size(), 3u);
  EXPECT_EQ(ReadEvalResultFile("/nonexistent/results.dat", set), EvalResultFileStatus::kCannotOpen);

  const std::vector<uint8_t> whole = EvalResultFileBytes(0x20001);
  // The file has 222 bytes, so the cuts run from 0 to 221. Below 4 bytes not even the version is
  // whole, and the answer is still kIncomplete, not kBadVersion. The longest cut loses a single
  // zero at the end of the run and is refused as well.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
    ASSERT_EQ(ParseEvalResultFile(part, set), EvalResultFileStatus::kIncomplete) << "cut at " << cut;
    ASSERT_EQ(set.rows.size(), 3u) << "cut at " << cut;
  }
}

TEST(EvalResultFile, CountsBeyondTheBytesLeftAreRefused) {
  // Byte offsets of the row count and of the first row's run count.
  constexpr size_t kRowCount = 4 + 80 + 8;
  // The 26 bytes are the row's three doubles and two flags. The row count thus sits at 92 and the
  // run count at 122.
  constexpr size_t kRunCount = kRowCount + 4 + 26;
  const struct {
    size_t at;
    uint32_t value;
  } cases[] = {{kRowCount, 0x7fffffff}, {kRowCount, 0xffffffff}, {kRowCount, 2}, {kRunCount, 0x7fffffff},
               {kRunCount, 0xffffffff}, {kRunCount, 2}};
  // 0x7fffffff is the largest signed 32-bit number and 0xffffffff would be -1 if read as signed. A
  // count of 2 is just one more than the bytes can fill.
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = EvalResultFileBytes(0x20001);
    // Overwrites the count in place, lowest byte first, so the file keeps its length and nothing
    // but the count is wrong.
    for (int k = 0; k < 4; ++k) bytes[c.at + k] = static_cast<uint8_t>(c.value >> (8 * k));
    EvalResultSet set;
    EXPECT_EQ(ParseEvalResultFile(bytes, set), EvalResultFileStatus::kIncomplete) << c.at << " " << c.value;
    // With a row count of 2 the first row is complete before the second is found missing; it must
    // not be handed out.
    EXPECT_TRUE(set.rows.empty());
  }
}

// The braces zero the fields that are not set here. The CSV test relies on this for the run it
// gives no percentage, tracks or time.
EVAL_THRESHOLD_RESULT ResultRun(double fwhm, double snr, double mag, int sens, int gran) {
  EVAL_THRESHOLD_RESULT r{};
  r.FWHM = fwhm;
  r.SNR = snr;
  r.Mag = mag;
  r.Mag_Measured = 1;
  r.FWHM_Pixels = 1;
  r.Sensitivity = sens;
  r.Granularity = gran;
  return r;
}

TEST(EvalResultFile, RecordsGroupByExactWidthSnrAndMagnitude) {
  // The third record has the same width, SNR and magnitude as the first and joins its row although
  // another magnitude lies between them. Rows stand in the order of their first record, and runs
  // keep their order within the row.
  const std::vector<EVAL_THRESHOLD_RESULT> results = {ResultRun(2, 5, 15.0, 10, 20), ResultRun(2, 5, 15.5, 10, 20),
                                                      ResultRun(2, 5, 15.0, 15, 20), ResultRun(3, 5, 15.0, 10, 20)};
  std::vector<EvalTargetSize> rows;
  GroupEvalResults(results, rows);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Mag, 15.0);
  ASSERT_EQ(rows[0].runs.size(), 2u);
  EXPECT_EQ(rows[0].runs[1].Sensitivity, 15);
  EXPECT_EQ(rows[1].Mag, 15.5);
  EXPECT_EQ(rows[1].runs.size(), 1u);
  EXPECT_EQ(rows[2].FWHM, 3.0);
  EXPECT_EQ(rows[2].FWHM_Pixels, 1);
  EXPECT_EQ(rows[2].Mag_Measured, 1);
}

TEST(EvalResultFile, CsvListsEveryRunInRowOrder) {
  // The last record belongs to the first row, so its line comes before that of the width 3 record
  // in the CSV.
  std::vector<EVAL_THRESHOLD_RESULT> results = {ResultRun(2, 5, 15.5, 45, 80), ResultRun(3, 8, 0, 50, 20),
                                                ResultRun(2, 5, 15.5, 50, 85)};
  results[0].PctDetected = 62.5;
  results[0].NumTracks = 7;
  results[0].TimeMs = 250;
  results[1].PctDetected = 100;
  results[1].NumTracks = 12;
  results[1].TimeMs = 1234.5;
  std::vector<EvalTargetSize> rows;
  GroupEvalResults(results, rows);
  const std::string golden =
      "FWHM,SNR,Mag,Sensitivity,Granularity,PctDetected,NumTracks,Time(ms)\r\n"
      "2.000000,5.000000,15.500000,45,80,62.500000,7,250.000000\r\n"
      "2.000000,5.000000,15.500000,50,85,0.000000,0,0.000000\r\n"
      "3.000000,8.000000,0.000000,50,20,100.000000,12,1234.500000\r\n";
  EXPECT_EQ(FormatEvalResultsCsv(rows), golden);
  testsupport::TempDir dir;
  const std::string path = (dir / "results.csv").string();
  ASSERT_TRUE(WriteEvalResultsCsv(path, rows));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), golden);
  // The folder does not exist, so the file cannot be created and the export reports failure.
  EXPECT_FALSE(WriteEvalResultsCsv((dir / "missing" / "results.csv").string(), rows));
}

}  // namespace
