// Object data of photometry points: requests, answer files written by hand, the values derived
// from a record, their reset, and the local orbit program's result file.
#include "lightcurve/photometry_object_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using ephemerisbytes::BlockBytes;
using ephemerisbytes::FileBytes;
using ephemerisbytes::Record;
using testsupport::AddTestSet;
using testsupport::SetPointers;

// The fixture holds what PhotometryObjectData works on: the list of sets, the settings and a box
// that catches its messages. data_ is built from sets_ and settings_ and must stay declared after
// them. Tests change the sets and settings directly and expect the next call on data_ to see it,
// so it has to work on these objects and not on copies.
class ObjectDataTest : public ::testing::Test {
 protected:
  ObjectDataTest() { settings_.gSlope = 0.15; }

  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    // Built from a pair of iterators, so that zero bytes in the middle of the data are kept; a C
    // string would end at the first one.
    testsupport::WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }
  // Records whose distance from Earth is 1 + k / 10 AU, k = 0, 1, ...
  static std::vector<Record> Records(size_t n) {
    std::vector<Record> records(n);
    for (size_t k = 0; k < n; ++k) {
      // The distance tells which record a point received: 1.0 is the first, 1.3 the fourth. Tests
      // read it back from distEarth.
      records[k].delta = 1.0 + 0.1 * static_cast<double>(k);
      records[k].jd = 2460000.5 + 0.01 * static_cast<double>(k);
    }
    return records;
  }
  std::string AnswerFile(const std::vector<Record>& records) {
    const auto block = BlockBytes(records);
    // The size of the only block doubles as the largest size declared in the header, which is just
    // enough for the block to be accepted.
    return WriteFile("answer.dat", FileBytes(kPhotometryEphemerisRequester, 1, static_cast<uint32_t>(block.size()), {block}));
  }

  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox box_;
  PHOTOMETRY_SETTINGS settings_{};
  PhotometrySetList sets_;
  PhotometryObjectData data_{sets_, settings_};
};

// One request per set, not per point, in the order of the sets, with the times of that set's
// points in their own order.
TEST_F(ObjectDataTest, RequestsCarryEachSetsSiteAndPointTimes) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.1, 2460000.2, 2460000.3});
  PHOTOMETRY_SET* b = AddTestSet(sets_, {2460001.1, 2460001.2});
  // Nineteen letters for a shorter field: the request keeps the first 15, up to the O, and still
  // ends the string properly.
  std::strcpy(a->metadata->mpcCode, "ABCDEFGHIJKLMNOPQRS");
  a->metadata->obsLongitude = -105.5;
  a->metadata->obsLatitude = 32.25;
  std::strcpy(b->metadata->mpcCode, "G96");
  b->metadata->obsLongitude = 10;
  // The code and the longitude set just above are still in the metadata. Only this flag says they
  // do not count, so it has to be checked before they are copied.
  b->hasMetadata = 0;  // a set without metadata asks from a zero site
  std::vector<EPHEMERIS_REQUEST> requests;
  data_.GetEphemerisRequests(TargetsOfSets(SetPointers(sets_)), &requests);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_STREQ(requests[0].site.mpcCode, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(requests[0].site.longitude, -105.5);
  EXPECT_EQ(requests[0].site.latitude, 32.25);
  EXPECT_EQ(requests[0].jds, (std::vector<double>{2460000.1, 2460000.2, 2460000.3}));
  EXPECT_STREQ(requests[1].site.mpcCode, "");
  EXPECT_EQ(requests[1].site.longitude, 0);
  EXPECT_EQ(requests[1].jds, (std::vector<double>{2460001.1, 2460001.2}));
}

// Records run on across set borders: three go to the first set, the fourth to the first point of
// the second. Running out of records is no error and gives no message.
TEST_F(ObjectDataTest, FourRecordsForThreePlusTwoPointsLeaveTheFifthAsItWas) {
  AddTestSet(sets_, {2460000.1, 2460000.2, 2460000.3});
  PHOTOMETRY_SET* b = AddTestSet(sets_, {2460001.1, 2460001.2});
  // A value no record would produce, so an accidental write or reset of the point without a record
  // would show.
  b->entries[1]->jdLtc = 7;
  std::vector<EPHEMERIS_REQUEST> requests;
  // This call has to come before loading: LoadEphemerisResult gets only a path and hands the
  // records to the points remembered from the latest request.
  data_.GetEphemerisRequests(TargetsOfSets(SetPointers(sets_)), &requests);
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile(Records(4))));
  EXPECT_EQ(box_.Count(), 0u);
  const PhotometryTargetList targets = TargetsOfSets(SetPointers(sets_));
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(targets[k].entry->distEarth, 1.0 + 0.1 * static_cast<double>(k)) << k;
    EXPECT_EQ(targets[k].entry->ltcValid, 1);
  }
  EXPECT_EQ(b->entries[1]->distEarth, 0);
  EXPECT_EQ(b->entries[1]->ltcValid, 0);
  EXPECT_EQ(b->entries[1]->jdLtc, 7);
}

TEST_F(ObjectDataTest, TheAnswerGoesToTheRequestedPointsWhateverHappensMeanwhile) {
  AddTestSet(sets_, {2460000.1, 2460000.2, 2460000.3});
  AddTestSet(sets_, {2460001.1, 2460001.2});
  AddTestSet(sets_, {2460002.1});
  std::vector<EPHEMERIS_REQUEST> requests;
  // The first and third sets are asked for.
  data_.GetEphemerisRequests(TargetsOfSets(std::vector<PHOTOMETRY_SET*>{sets_[0].get(), sets_[2].get()}), &requests);
  ASSERT_EQ(requests.size(), 2u);
  // Meanwhile the selection moves to the second set, and the first set is deleted.
  for (auto& s : sets_) s->mark = 0;
  // With the marks moved, an answer applied to the current selection would land in the second set,
  // which was never asked for.
  sets_[1]->mark = 1;
  PHOTOMETRY_SET* second = sets_[1].get();
  PHOTOMETRY_SET* third = sets_[2].get();
  // Kept alive here so that a point given to a deleted set would show.
  const PhotometrySetPtr deleted = std::move(sets_.front());
  // Removes the slot emptied by the move and shifts the other sets down, so the third set is now
  // at index 1. The raw pointers taken above stay good because the vector moves only its pointers,
  // not the sets.
  sets_.erase(sets_.begin());
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile(Records(4))));
  // The third set's point gets the fourth record, the one asked for it; the others get nothing.
  EXPECT_DOUBLE_EQ(third->entries[0]->distEarth, 1.3);
  // Three of the four records belonged to the deleted set. They are dropped but still counted, and
  // no other set takes them over.
  for (const auto& e : second->entries) EXPECT_EQ(e->ltcValid, 0);
  for (const auto& e : deleted->entries) EXPECT_EQ(e->ltcValid, 0);
}

TEST_F(ObjectDataTest, APointWhoseTimeChangedMeanwhileIsSkipped) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.1, 2460000.2});
  std::vector<EPHEMERIS_REQUEST> requests;
  data_.GetEphemerisRequests(TargetsOfSets(SetPointers(sets_)), &requests);
  // The date no longer matches the one that was asked for, so the record would describe another
  // moment. Its place is still used up: the second point gets 1.1, not the first record's 1.0.
  a->entries[0]->jd = 2460005.0;
  ASSERT_TRUE(data_.LoadEphemerisResult(AnswerFile(Records(2))));
  EXPECT_EQ(a->entries[0]->ltcValid, 0);
  EXPECT_DOUBLE_EQ(a->entries[1]->distEarth, 1.1);
}

// Every file here can be opened, so loading returns true even where nothing is applied. Blocks are
// applied as they are read, and a bad one stops the reading without undoing those before it.
TEST_F(ObjectDataTest, AnswerFilesOutsideTheirLimitsApplyOnlyWhatCameBefore) {
  // Two and three records give the blocks different sizes, so the first block's size can serve as
  // a limit that only the second exceeds.
  const auto block1 = BlockBytes(Records(2));
  const auto block2 = BlockBytes(Records(3));
  const auto size = static_cast<uint32_t>(block2.size());
  auto headerOnly = [](uint32_t type, uint32_t count, uint32_t largest) { return FileBytes(type, count, largest, {}); };
  // Shortens a finished file. In the table, 16 is the header, each 4 a block's size word and 100
  // the part of the second block that is left; keeping 10 bytes ends inside the header.
  auto cut = [](std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
  };
  std::vector<uint8_t> wrongVersion = FileBytes(200, 1, size, {block1});
  // Byte 0 belongs to the version word at the start of the file; the rest of the file stays valid,
  // so only the version can be the reason for refusing it.
  wrongVersion[0] = 0;
  std::vector<uint8_t> badInnerBlock = block2;
  badInnerBlock[4] = 9;  // nine records declared, three present
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t applied;  // points that get a record, in order
  };
  // The limit on the largest block is 100 * 1024 * 1024 = 104857600 bytes, and the case above it
  // goes over by a single byte. Where both blocks are good, 2 + 3 = 5 points get a record.
  const Case cases[] = {
      {"both blocks", FileBytes(200, 2, size, {block1, block2}), 5},
      {"requester 100", FileBytes(100, 2, size, {block1, block2}), 0},
      {"wrong version", wrongVersion, 0},
      {"no blocks", headerOnly(200, 0, size), 0},
      {"10000 blocks", headerOnly(200, 10000, size), 0},
      {"largest 0", headerOnly(200, 1, 0), 0},
      {"largest above 100 MiB", headerOnly(200, 1, 104857601), 0},
      {"second block above the largest", FileBytes(200, 2, static_cast<uint32_t>(block1.size()), {block1, block2}), 2},
      {"second block beyond the file", cut(FileBytes(200, 2, size, {block1, block2}), 16 + 4 + block1.size() + 4 + 100), 2},
      {"second block unreadable", FileBytes(200, 2, size, {block1, badInnerBlock}), 2},
      {"file ends in a header", cut(FileBytes(200, 1, size, {block1}), 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sets_.clear();
    // Six points for at most five records, so a record too many would find a point to land on and
    // raise the count.
    AddTestSet(sets_, {2460000.1, 2460000.2, 2460000.3, 2460000.4, 2460000.5, 2460000.6});
    std::vector<EPHEMERIS_REQUEST> requests;
    // Asked again for each case, because the points of the previous case went away with
    // sets_.clear().
    data_.GetEphemerisRequests(TargetsOfSets(SetPointers(sets_)), &requests);
    EXPECT_TRUE(data_.LoadEphemerisResult(WriteFile("answer.dat", c.bytes)));
    size_t applied = 0;
    for (const auto& e : sets_[0]->entries) applied += e->ltcValid;
    EXPECT_EQ(applied, c.applied);
    // Looks at the last point expected to have a record: entry 1 when two are applied. With none
    // applied it looks at entry 0 instead, as the index would otherwise fall below zero.
    EXPECT_EQ(sets_[0]->entries[c.applied == 0 ? 0 : c.applied - 1]->ltcValid, c.applied == 0 ? 0 : 1);
  }
  EXPECT_EQ(box_.Count(), 0u);
}

// Only a file that does not open makes loading return false and show a message; unreadable
// contents pass without one.
TEST_F(ObjectDataTest, AnAnswerThatDoesNotOpenIsReportedAndChangesNothing) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.1});
  std::vector<EPHEMERIS_REQUEST> requests;
  data_.GetEphemerisRequests(TargetsOfSets(SetPointers(sets_)), &requests);
  EXPECT_FALSE(data_.LoadEphemerisResult((dir_ / "missing.dat").string()));
  EXPECT_EQ(box_.LastAlert(), "Error: Unable to open ephemeris file for reading.");
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(a->entries[0]->ltcValid, 0);
}

TEST_F(ObjectDataTest, ObjectValuesAndWhatIsDerivedFromThem) {
  PhotometrySetList& sets = sets_;
  PHOTOMETRY_SET* s = AddTestSet(sets, {2460000.5});
  PHOTOMETRY_ENTRY& e = *s->entries[0];
  e.magMeasured = 14.0;
  PhotometryObjectValues v;
  v.altitude = 90;
  v.distEarth = 0.5;
  v.distSun = 1.5;
  v.phaseAngle = 0;
  v.pabl = 120;
  v.pabb = -3;
  v.speed = 2.5;
  v.posAngle = 275;
  data_.ApplyObjectValues(e, v);
  // Light needs about 499 s for 1 AU, so for 0.5 AU the corrected date is 249.5 s, or 0.0028877
  // days, earlier than the observed one.
  EXPECT_NEAR(e.jdLtc, 2460000.5 - 0.00288773, 1e-8);
  EXPECT_NEAR(e.airmass, 1.0, 1e-3);
  EXPECT_EQ(e.altitude, 90);
  EXPECT_EQ(e.pabl, 120);
  EXPECT_EQ(e.pabb, -3);
  EXPECT_EQ(e.speed, 2.5);
  EXPECT_EQ(e.posAngle, 275);
  // One call has to raise all these flags together, as each tells whether its own value may be
  // used.
  for (uint8_t flag : {e.distValid, e.airmassValid, e.phaseValid, e.pablValid, e.pabbValid, e.ltcValid, e.altitudeValid}) {
    EXPECT_EQ(flag, 1);
  }
  // Phase 0: both phase functions are 1.
  EXPECT_NEAR(e.magAbsolute, 14.0 - 5 * std::log10(0.75), 1e-12);
  // The reduced distance is 1.5 * 0.5 = 0.75, which makes the magnitude 14.0 + 0.625 = 14.625:
  // fainter than measured, since the object was closer than the standard 1 AU from both.
  EXPECT_EQ(e.magAbsoluteValid, 1);
  v.altitude = 30;  // two air masses, near enough
  // Applied to the same point again: values already marked valid are replaced, not kept.
  data_.ApplyObjectValues(e, v);
  EXPECT_NEAR(e.airmass, 2.0, 0.01);
}

TEST_F(ObjectDataTest, ReducedMagnitudeOnlyWhereItCanBeComputed) {
  // H = V - 5 log10(r d) + 2.5 log10((1 - G) phi1 + G phi2), phi_i = exp(-A_i tan(a/2)^B_i).
  const auto expected = [](double v, double r, double d, double a, double g) {
    // Half the phase angle in radians, hence 360 and not 180 in the divisor.
    const double t = std::tan(a * M_PI / 360.0);
    return v - 5 * std::log10(r * d) +
           2.5 * std::log10((1 - g) * std::exp(-3.33 * std::pow(t, 0.63)) + g * std::exp(-1.87 * std::pow(t, 1.22)));
  };
  struct Case {
    double r, d, phase, g;
    bool valid;
  };
  // The refused cases each spoil a logarithm: a distance product of 0 or below, a phase of 180
  // degrees where both exponentials drop to 0, and the slope -5. With that slope at 10 degrees the
  // sum is about 6 * 0.49 - 5 * 0.91 = -1.6.
  const Case cases[] = {
      {2.0, 1.2, 20.0, 0.15, true}, {2.0, 1.2, 20.0, 0.25, true}, {1.1, 0.1, 90.0, 0.15, true},
      {0.0, 0.0, 10.0, 0.15, false}, {2.0, -1.0, 10.0, 0.15, false}, {2.0, 1.0, 180.0, 0.15, false},
      {2.0, 1.0, 10.0, -5.0, false},  // a slope that drives the phase function below 0
  };
  PHOTOMETRY_SET* s = AddTestSet(sets_, {2460000.5});
  PHOTOMETRY_ENTRY& e = *s->entries[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " " << c.d << " " << c.phase << " " << c.g);
    settings_.gSlope = c.g;
    e.magMeasured = 15.5;
    // Leftovers of an earlier result, marked valid. Where no magnitude can be computed both must
    // be cleared, or the old 99 would pass for a current value.
    e.magAbsolute = 99;
    e.magAbsoluteValid = 1;
    PhotometryObjectValues v;
    v.distSun = c.r;
    v.distEarth = c.d;
    v.phaseAngle = c.phase;
    v.altitude = 45;
    data_.ApplyObjectValues(e, v);
    EXPECT_EQ(e.magAbsoluteValid, c.valid ? 1 : 0);
    EXPECT_NEAR(e.magAbsolute, c.valid ? expected(15.5, c.r, c.d, c.phase, c.g) : 0.0, 1e-12);
    // The distances count as given even where they are 0 or negative; only the reduced magnitude
    // derived from them is withheld.
    EXPECT_EQ(e.distValid, 1);
  }
}

TEST_F(ObjectDataTest, RecomputeFollowsTheSlopeForPlottedSetsOnly) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.5});
  PHOTOMETRY_SET* b = AddTestSet(sets_, {2460001.5});
  PhotometryObjectValues v;
  v.distSun = 2;
  v.distEarth = 1;
  v.phaseAngle = 25;
  // Both sets get the same values and the same measured magnitude, so their reduced magnitudes
  // start out equal and can be compared directly.
  for (PHOTOMETRY_SET* s : {a, b}) data_.ApplyObjectValues(*s->entries[0], v);
  const double before = a->entries[0]->magAbsolute;
  // A mark of 0 takes the set out of the plotted ones, so the default parameters pass it over.
  // allSets includes it further down without the mark being set again.
  b->mark = 0;
  settings_.gSlope = 0.4;
  data_.RecomputeReducedMagnitudes(PHOTOMETRY_PARAM{});
  EXPECT_GT(a->entries[0]->magAbsolute, before);  // a larger G flattens the phase curve: a fainter H
  EXPECT_EQ(b->entries[0]->magAbsolute, before);
  PHOTOMETRY_PARAM all;
  all.allSets = 1;
  data_.RecomputeReducedMagnitudes(all);
  EXPECT_EQ(b->entries[0]->magAbsolute, a->entries[0]->magAbsolute);
}

// Two points of the same set, of which only the first is a target: the reset works by point and
// must not spread to the rest of the set.
TEST_F(ObjectDataTest, ResetClearsTheEphemerisValuesOfTheTargetsOnly) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.5, 2460000.6});
  PhotometryObjectValues v;
  v.distSun = 2;
  v.distEarth = 1;
  v.altitude = 40;
  v.phaseAngle = 10;
  v.pabl = 5;
  v.pabb = 1;
  v.speed = 3;
  for (const auto& e : a->entries) {
    data_.ApplyObjectValues(*e, v);
    // Set by hand so that the reset has something to clear here; a value that was 0 before would
    // prove nothing.
    e->hjd = 2460000.4;
  }
  data_.ResetObjectData({{a, a->entries[0].get()}});
  const PHOTOMETRY_ENTRY& r = *a->entries[0];
  for (double value : {r.jdLtc, r.hjd, r.distEarth, r.distSun, r.airmass, r.phaseAngle, r.pabl, r.pabb, r.altitude,
                       r.speed, r.magAbsolute}) {
    EXPECT_EQ(value, 0);
  }
  // The casts give the list a single type: the byte flags and the int magAbsoluteValid could not
  // be deduced together.
  for (int flag : {int(r.distValid), int(r.airmassValid), int(r.phaseValid), int(r.pablValid), int(r.pabbValid),
                   int(r.ltcValid), int(r.altitudeValid), r.magAbsoluteValid}) {
    EXPECT_EQ(flag, 0);
  }
  // The measurement itself is not ephemeris data, so magnitude and date survive the reset.
  EXPECT_EQ(r.magMeasured, 15.0);
  EXPECT_EQ(r.jd, 2460000.5);
  EXPECT_EQ(a->entries[1]->ltcValid, 1);
  EXPECT_EQ(a->entries[1]->hjd, 2460000.4);
}

TEST_F(ObjectDataTest, NearestRecordInTimeTheFirstOfEqualDistances) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.5, 2460000.6});
  std::vector<LINE_EPHEMERIS> lines(3, LINE_EPHEMERIS{});
  // The first two lines lie 100 s before and 100 s after the first point, an exact tie that the
  // earlier entry in the list wins. The second point is 0.1 day = 8640 s later, so the third line,
  // 50 s from it, is by far the nearest.
  lines[0].time = a->entries[0]->unixTime - 100;
  lines[0].delta = 1;
  lines[1].time = a->entries[0]->unixTime + 100;
  lines[1].delta = 2;
  lines[2].time = a->entries[1]->unixTime + 50;
  lines[2].delta = 3;
  const PhotometryTargetList targets = TargetsOfSets(SetPointers(sets_));
  // An empty list has no nearest line; the points must stay as they were and not be marked valid.
  data_.ApplyNearestEphemeris(targets, {});
  EXPECT_EQ(a->entries[0]->ltcValid, 0);
  data_.ApplyNearestEphemeris(targets, lines);
  EXPECT_EQ(a->entries[0]->distEarth, 1);
  EXPECT_EQ(a->entries[1]->distEarth, 3);
}

// The local orbit program's result file: version word, signed count, 312-byte records with the
// doubles at 200 (rate), 208 (angle), 216 (Earth), 224 (Sun), 232 (phase), 240, 248 (PAB), 256 (alt).
std::vector<uint8_t> PositionsFile(uint32_t version, int32_t count, size_t records) {
  // Bytes that are not written below stay 0xA5, so a double read from a wrong offset gives a value
  // unlike any expected one.
  std::vector<uint8_t> bytes(8 + 312 * records, 0xA5);
  WriteLE<uint32_t>(bytes.data(), version);
  // The declared count is separate from the number of records really written, which lets a test
  // make the file claim more or fewer than it holds.
  WriteLE<int32_t>(bytes.data() + 4, count);
  for (size_t k = 0; k < records; ++k) {
    uint8_t* r = bytes.data() + 8 + 312 * k;
    const double kd = static_cast<double>(k);
    // Each value grows by one per record, so both the field and the record it came from can be
    // told: a rate of 2.5 can only be from record 1.
    const double values[] = {1.5 + kd, 90 + kd, 0.5 + kd, 1.4 + kd, 12 + kd, 200 + kd, 2 + kd, 60 + kd};
    for (size_t i = 0; i < 8; ++i) WriteLE<double>(r + 200 + 8 * i, values[i]);
  }
  return bytes;
}

TEST_F(ObjectDataTest, FindOrbResultsGiveTheirRecordsInOrder) {
  PHOTOMETRY_SET* a = AddTestSet(sets_, {2460000.5, 2460000.6});
  PHOTOMETRY_SET* b = AddTestSet(sets_, {2460001.5});
  // The loader is given the directory alone and looks for this fixed name inside it.
  WriteFile("000-orb-pos-result.dat", PositionsFile(0x1FFFF, 3, 3));
  ASSERT_TRUE(data_.LoadFindOrbResults(dir_.str(), TargetsOfSets(SetPointers(sets_))));
  EXPECT_EQ(box_.Count(), 0u);
  // The second point takes record 1, so each value is the base plus one. The point of the second
  // set takes record 2, with the distance 0.5 + 2 = 2.5.
  const PHOTOMETRY_ENTRY& e = *a->entries[1];
  EXPECT_EQ(e.speed, 2.5);
  EXPECT_EQ(e.posAngle, 91);
  EXPECT_EQ(e.distEarth, 1.5);
  EXPECT_EQ(e.distSun, 2.4);
  EXPECT_EQ(e.phaseAngle, 13);
  EXPECT_EQ(e.pabl, 201);
  EXPECT_EQ(e.pabb, 3);
  EXPECT_EQ(e.altitude, 61);
  EXPECT_EQ(b->entries[0]->distEarth, 2.5);
  EXPECT_EQ(b->entries[0]->magAbsoluteValid, 1);
}

// Every case returns false, but for different reasons: a missing file or a foreign version is
// passed over silently, while a missing selection or too few usable records gives a message.
// Records read before the shortage stay applied.
TEST_F(ObjectDataTest, FindOrbResultsRefusalsAndShortFiles) {
  struct Case {
    const char* what;
    bool write;
    std::vector<uint8_t> bytes;
    size_t targets;
    const char* message;  // empty: none
    size_t applied;
  };
  std::vector<uint8_t> partial = PositionsFile(0x1FFFF, 3, 3);
  // Header, two whole records and 311 of the 312 bytes of the third. The missing byte lies behind
  // the last double, yet the record must not be used.
  partial.resize(8 + 312 * 2 + 311);
  const Case cases[] = {
      {"no selection", true, PositionsFile(0x1FFFF, 3, 3), 0, "Error: LoadFindOrbResults: listSelectedSets.size() < 1", 0},
      {"no file", false, {}, 3, "", 0},
      {"foreign version", true, PositionsFile(0x20000, 3, 3), 3, "", 0},
      {"count below the points", true, PositionsFile(0x1FFFF, 2, 3), 3,
       "Error: LoadFindOrbResults: Unable to process all data elements.", 2},
      {"count beyond the file", true, PositionsFile(0x1FFFF, 1000000, 2), 3,
       "Error: LoadFindOrbResults: Unable to process all data elements.", 2},
      {"last record cut", true, partial, 3, "Error: LoadFindOrbResults: Unable to process all data elements.", 2},
      {"negative count", true, PositionsFile(0x1FFFF, -1, 3), 3,
       "Error: LoadFindOrbResults: Unable to process all data elements.", 0},
      {"no count", true, std::vector<uint8_t>(partial.begin(), partial.begin() + 6), 3,
       "Error: LoadFindOrbResults: Unable to process all data elements.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A directory of its own for each case; in a shared one the case without a file would find the
    // one written before it.
    testsupport::TempDir dir;
    if (c.write) {
      testsupport::WriteBinaryFile((dir / "000-orb-pos-result.dat").string(), std::string(c.bytes.begin(), c.bytes.end()));
    }
    sets_.clear();
    AddTestSet(sets_, {2460000.5, 2460000.6, 2460000.7});
    PhotometryTargetList targets = TargetsOfSets(SetPointers(sets_));
    // Cuts the list to the number of targets the case wants: 0 gives the empty selection while the
    // set itself still has its three points.
    targets.resize(c.targets);
    // The box keeps its alerts over all cases, so only the difference tells whether this case
    // added one.
    const size_t alertsBefore = box_.Count();
    EXPECT_FALSE(data_.LoadFindOrbResults(dir.str(), targets));
    EXPECT_EQ(box_.Count() - alertsBefore, std::string(c.message).empty() ? 0u : 1u);
    if (!std::string(c.message).empty()) {
      EXPECT_EQ(box_.LastAlert(), c.message);
    }
    size_t applied = 0;
    for (const auto& e : sets_[0]->entries) applied += e->ltcValid;
    // The smaller of declared count and whole records sets the limit: a count of 1000000 over two
    // records applies 2, a count of 2 over three records also 2, and a negative count none.
    EXPECT_EQ(applied, c.applied);
  }
}

}  // namespace
