// Object data from a real ephemeris: the rows of a JPL Horizons reply for Ceres packed as the orbit
// service's answer to the photometry sets. Points carrying the rows' times and apparent magnitudes
// must come out with the reply's H and the reply's light time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lightcurve/photometry_object_data.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/horizons_table.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using testsupport::HorizonsNumber;

// The tests turn a saved Horizons reply into both sides of a calculation: AddRowsSet makes
// photometry points from its rows, and AnswerFile packs the same rows as the orbit service's
// result. Request has PhotometryObjectData gather its targets, LoadEphemerisResult then reads the
// answer file, and ExpectRowValues compares the entries with the reply. The order matters: sets
// are added first, then requested, and the answer is loaded last.
constexpr const char* kReply = "ceres_ephemerides_range.txt";

// The number after "<key>= " in the reply's physical parameters.
double ReplyParameter(const std::string& key) {
  // The space before the key keeps "H" from matching the end of a longer word. The number starts
  // key.size() + 3 characters after the match, past that space, the equals sign and the space
  // behind it: four characters for "H". A missing key or an unreadable file fails the test and
  // gives 0.
  std::ifstream in(testsupport::SharedDataDir() / "horizons" / kReply);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t at = all.find(" " + key + "= ");
  EXPECT_NE(at, std::string::npos) << key;
  return at == std::string::npos ? 0.0 : std::strtod(all.c_str() + at + key.size() + 3, nullptr);
}

class CeresObjectDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NORVEX_REQUIRE_SHARED_DATA();
    rows_ = testsupport::ReadHorizonsTable(kReply);
    ASSERT_EQ(rows_.size(), 4u);
    h_ = ReplyParameter("H");
    settings_.gSlope = ReplyParameter("G");
    // The parsed values are pinned here, so a changed reply or a wrong match stops the test before
    // it can look like an error in the reduction.
    ASSERT_EQ(h_, 3.33);
    ASSERT_EQ(settings_.gSlope, 0.12);
  }

  double Jd(size_t row) const { return HorizonsNumber(rows_[row], "Date_________JDUT"); }
  double ApparentMagnitude(size_t row) const { return HorizonsNumber(rows_[row], "APmag"); }
  // One-way light time of the row in days.
  double LightTime(size_t row) const { return HorizonsNumber(rows_[row], "1-way_down_LT") / 1440.0; }

  // The answer file of the reply's rows (one block), as the orbit service writes it.
  std::string AnswerFile(const std::vector<size_t>& rowIndexes) {
    // Records follow the order of rowIndexes, not that of the table.
    std::vector<ephemerisbytes::Record> records;
    for (size_t i : rowIndexes) {
      const testsupport::HorizonsRow& row = rows_[i];
      ephemerisbytes::Record r;
      r.jd = Jd(i);
      r.ra = HorizonsNumber(row, "R.A._(ICRF)");
      r.dec = HorizonsNumber(row, "DEC_(ICRF)");
      r.r = HorizonsNumber(row, "r");
      r.delta = HorizonsNumber(row, "delta");
      r.phase = HorizonsNumber(row, "S-T-O");
      r.pabLon = HorizonsNumber(row, "PAB-LON");
      r.pabLat = HorizonsNumber(row, "PAB-LAT");
      records.push_back(r);
    }
    // There is one block however many sets were requested, so the loader has to share its records
    // out among the sets.
    const auto block = ephemerisbytes::BlockBytes(records);
    const auto bytes = ephemerisbytes::FileBytes(kPhotometryEphemerisRequester, 1, static_cast<uint32_t>(block.size()), {block});
    // The name is fixed, so a second call in the same test overwrites the first answer.
    const std::string path = (dir_ / "online_findorb_result.dat").string();
    testsupport::WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  // A set whose points carry the rows' times and apparent magnitudes.
  PHOTOMETRY_SET* AddRowsSet(const std::vector<size_t>& rowIndexes) {
    std::vector<double> jds;
    for (size_t i : rowIndexes) jds.push_back(Jd(i));
    PHOTOMETRY_SET* set = testsupport::AddTestSet(sets_, jds);
    // k counts points while rowIndexes[k] names the table row: for {2, 3} entry 0 takes the
    // magnitude of row 2.
    for (size_t k = 0; k < rowIndexes.size(); ++k) set->entries[k]->magMeasured = ApparentMagnitude(rowIndexes[k]);
    return set;
  }

  void ExpectRowValues(const PHOTOMETRY_ENTRY& e, size_t row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(e.magAbsoluteValid, 1);
    EXPECT_NEAR(e.magAbsolute, h_, 0.002);
    // The difference is scaled from days to seconds, so jdLtc may be off by 0.05 seconds from the
    // observation time minus the light time.
    EXPECT_NEAR((Jd(row) - LightTime(row) - e.jdLtc) * 86400.0, 0.0, 0.05);
    EXPECT_EQ(e.ltcValid, 1);
    // The angles are compared exactly because they are carried over from the record, while the
    // magnitude and the corrected time are calculated.
    EXPECT_EQ(e.phaseAngle, HorizonsNumber(rows_[row], "S-T-O"));
    EXPECT_EQ(e.pabl, HorizonsNumber(rows_[row], "PAB-LON"));
  }

  void Request(const std::vector<PHOTOMETRY_SET*>& sets) {
    std::vector<EPHEMERIS_REQUEST> requests;
    // The requests are used just for their count, one per set. The call matters because
    // LoadEphemerisResult later fills the targets gathered here.
    data_.GetEphemerisRequests(TargetsOfSets(sets), &requests);
    ASSERT_EQ(requests.size(), sets.size());
  }

  std::vector<testsupport::HorizonsRow> rows_;
  double h_ = 0;
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox box_;
  PHOTOMETRY_SETTINGS settings_{};
  PhotometrySetList sets_;
  // data_ is initialised from sets_ and settings_, so it must stay declared after them.
  PhotometryObjectData data_{sets_, settings_};
};

TEST_F(CeresObjectDataTest, EveryPointReducesToTheRepliesH) {
  PHOTOMETRY_SET* set = AddRowsSet({0, 1, 2, 3});
  Request({set});
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile({0, 1, 2, 3})));
  EXPECT_EQ(box_.Count(), 0u);
  for (size_t k = 0; k < 4; ++k) ExpectRowValues(*set->entries[k], k);
}

TEST_F(CeresObjectDataTest, FourRecordsForThreePlusTwoPoints) {
  PHOTOMETRY_SET* first = AddRowsSet({0, 1, 2});
  PHOTOMETRY_SET* second = AddRowsSet({3, 3});
  // The fifth point lies a day after the last record. The first set uses three of the four records
  // and the second set's first point the last one, so nothing is left for this point and its
  // fields stay zero.
  second->entries[1]->jd += 1.0;
  Request({first, second});
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile({0, 1, 2, 3})));
  for (size_t k = 0; k < 3; ++k) ExpectRowValues(*first->entries[k], k);
  ExpectRowValues(*second->entries[0], 3);
  const PHOTOMETRY_ENTRY& fifth = *second->entries[1];
  EXPECT_EQ(fifth.ltcValid, 0);
  EXPECT_EQ(fifth.magAbsoluteValid, 0);
  EXPECT_EQ(fifth.distEarth, 0);
}

TEST_F(CeresObjectDataTest, TargetsChangedWhileComputing) {
  PHOTOMETRY_SET* first = AddRowsSet({0, 1});
  // This set has the time of row 2, the same as the second set's first point. It is not requested,
  // so filling sets by time alone would wrongly give it values.
  PHOTOMETRY_SET* other = AddRowsSet({2});
  PHOTOMETRY_SET* second = AddRowsSet({2, 3});
  Request({first, second});
  // While the ephemeris is computed the user selects another set and adds a point to the first.
  first->mark = second->mark = 0;
  other->mark = 1;
  PhotometryEntryPtr added = NewPhotometryEntry();
  added->jd = Jd(0) - 1.0;
  // Inserting at the front moves the requested points from positions 0 and 1 to 1 and 2. The
  // results must follow the entries themselves, neither their positions nor the current marks.
  first->entries.insert(first->entries.begin(), std::move(added));
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile({0, 1, 2, 3})));
  ExpectRowValues(*first->entries[1], 0);
  ExpectRowValues(*first->entries[2], 1);
  ExpectRowValues(*second->entries[0], 2);
  ExpectRowValues(*second->entries[1], 3);
  EXPECT_EQ(first->entries[0]->ltcValid, 0);
  EXPECT_EQ(other->entries[0]->ltcValid, 0);
}

}  // namespace
