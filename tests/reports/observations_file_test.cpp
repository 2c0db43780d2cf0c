// "observations.obs": hand-built files of every version that is read, round trips with and
// without reference stars, and damaged files.
#include "reports/observations_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "reports/observation_entry.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

// Bytes placed by offset, the way the file layouts are tabled.
class Bytes {
 public:
  // Zero-filled, so padding and fields a test does not set are known zeros when whole files are
  // compared.
  explicit Bytes(size_t size = 0) : bytes_(size, 0) {}
  template <class T>
  Bytes& Put(size_t offset, T value) {
    // Put does not grow the buffer: offset plus the size of T must lie within it. T decides how
    // many bytes are written, which is why the calls name it explicitly, and the bytes go out in
    // the machine's own order.
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
    return *this;
  }
  // The terminator is not copied; it comes from the zero fill. This also lets a test fill a text
  // field to its last byte.
  Bytes& Text(size_t offset, const char* text) {
    std::memcpy(bytes_.data() + offset, text, std::strlen(text));
    return *this;
  }
  Bytes& Fill(size_t offset, size_t count, uint8_t value) {
    std::memset(bytes_.data() + offset, value, count);
    return *this;
  }
  template <class T>
  Bytes& Append(T value) {
    // The old size is taken before growing, since it is the offset at which the value belongs.
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof value);
    return Put(at, value);
  }
  // As a non-template this overload wins over the one above for a Bytes argument. Without it the
  // template would copy the memory of the vector object instead of the bytes it holds. The
  // argument must not be the object itself, as insert may not take a range from its own vector.
  Bytes& Append(const Bytes& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
  }
  const std::vector<uint8_t>& data() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class ObservationsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  std::string Path() const { return (dir_ / "observations.obs").string(); }
  // The stream truncates an existing file and is closed on return, so the reader called next sees
  // the complete bytes.
  void WriteBytes(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Stream buffer iterators take the bytes as they are, without skipping white space. A file that
  // cannot be opened gives an empty vector.
  std::vector<uint8_t> ReadBytes() const {
    std::ifstream in(Path(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
};

// The current 480-byte record as the file table gives it, each field with its own value.
Bytes CurrentRecord(const char* permID) {
  // Five texts of 50 bytes fill 0 to 249, and the doubles start at the next multiple of 8, 256.
  // They run to 439, followed by five 32-bit integers, four 16-bit codes and the known byte at
  // 468; the rest is padding.
  Bytes r(480);
  r.Text(0, permID).Text(50, "2021 AB12").Text(100, "TR0007").Text(150, "12 34 56.78");
  r.Text(200, "-01 02 03.4");
  const size_t doubles[] = {256, 264, 272, 280, 288, 296, 304, 312, 320, 328, 336, 344,
                            352, 360, 368, 376, 384, 392, 400, 408, 416, 424, 432};
  // The value tells its own offset: 304 holds 304.25. Quarters are exact in binary, so the tests
  // can compare with EXPECT_EQ.
  for (size_t offset : doubles) r.Put<double>(offset, offset + 0.25);
  for (size_t offset : {440, 444, 448, 452, 456}) r.Put<int32_t>(offset, static_cast<int32_t>(offset * 7));
  r.Put<int16_t>(460, 105).Put<int16_t>(462, 103).Put<int16_t>(464, 101).Put<int16_t>(466, 16 | 1);
  r.Put<uint8_t>(468, 1);
  return r;
}

// A 144-byte star with its documented fields set.
Bytes StarRecord(double ra, double dec, double mag) {
  // The name takes 24 bytes and the label 8, so the numbers start at 32. The twelve 16-bit band
  // magnitudes begin at 104 and end where the kind starts, at 128.
  Bytes s(144);
  s.Text(0, "chart star").Text(24, "lbl");
  s.Put<double>(32, ra).Put<double>(40, dec).Put<double>(56, mag).Put<double>(64, 11.5);
  s.Put<uint16_t>(104, 12345).Put<int16_t>(128, 4).Put<uint16_t>(130, 3).Put<int64_t>(136, -1);
  return s;
}

TEST_F(ObservationsFileTest, HandWrittenCurrentFileIsReadAndWrittenBackByteForByte) {
  Bytes file;
  // The layout is version, count, then for each entry its record, a star count and that many
  // stars. Here that is 8 + (480 + 4 + 2 * 144) + (480 + 4) = 1264 bytes.
  file.Append<int32_t>(0x20006).Append<int32_t>(2);
  file.Append(CurrentRecord("433")).Append<int32_t>(2);
  file.Append(StarRecord(10.5, -20.25, 14.1)).Append(StarRecord(11.0, -21.0, 15.2));
  file.Append(CurrentRecord("1")).Append<int32_t>(0);
  WriteBytes(file.data());

  ObservationList list;
  // The codes passed in differ from the stored 105, 103 and 101, so a stored code replaced by a
  // default would show below.
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false, {108, 100, 103}));
  ASSERT_EQ(list.size(), 2u);
  const OBSERVATION_ENTRY& e = *list[0];
  EXPECT_STREQ(e.permID, "433");
  EXPECT_STREQ(e.provID, "2021 AB12");
  EXPECT_STREQ(e.trkSub, "TR0007");
  EXPECT_STREQ(e.raText, "12 34 56.78");
  EXPECT_STREQ(e.decText, "-01 02 03.4");
  EXPECT_EQ(e.motionX0, 256.25);
  EXPECT_EQ(e.exposureLast, 296.25);
  EXPECT_EQ(e.ra, 304.25);
  EXPECT_EQ(e.rmsFit, 344.25);
  EXPECT_EQ(e.timeLast, 400.25);
  EXPECT_EQ(e.photAp, 432.25);
  EXPECT_EQ(e.astrometryCount, 440 * 7);
  EXPECT_EQ(e.selected, 456 * 7);
  // Codes stored in the file are kept; the settings' codes only fill a missing band code.
  EXPECT_EQ(e.bandCode, 105);
  EXPECT_EQ(e.filterBandCode, 103);
  EXPECT_EQ(e.catalogCode, 101);
  EXPECT_EQ(e.flags, 17);
  EXPECT_EQ(e.known, 1);
  ASSERT_NE(e.refStars, nullptr);
  ASSERT_EQ(e.refStars->size(), 2u);
  EXPECT_STREQ((*e.refStars)[0].name, "chart star");
  EXPECT_EQ((*e.refStars)[0].ra, 10.5);
  EXPECT_EQ((*e.refStars)[1].magnitude, 15.2);
  EXPECT_EQ((*e.refStars)[1].bandMag[0], 12345);
  EXPECT_EQ((*e.refStars)[1].reserved1, -1);
  // A star count of 0 is read as a null pointer, not as an empty list.
  EXPECT_EQ(list[1]->refStars, nullptr);

  // Removed first, so the bytes compared below can only come from the writer.
  std::filesystem::remove(Path());
  ASSERT_TRUE(WriteObservationsObs(list, Path()));
  // The comparison covers padding and reserved fields as well, so the writer must carry them
  // through unchanged.
  EXPECT_EQ(ReadBytes(), file.data());
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(ObservationsFileTest, ReadingAppendsToTheList) {
  OBSERVATION_ENTRY withStars{};
  std::strcpy(withStars.trkSub, "A00001");
  // The entry holds its stars by raw pointer, and the test deletes them itself below.
  withStars.refStars = new CatalogStarList(3);
  (*withStars.refStars)[2].ra = 359.5;
  ObservationList list;
  list.emplace_back(NewObservationCopy(withStars));
  list.emplace_back(new OBSERVATION_ENTRY{});
  // Deleted before the list is written: the entry in the list must have a star list of its own, or
  // the writer would read freed memory.
  delete withStars.refStars;
  ASSERT_TRUE(WriteObservationsObs(list, Path()));

  // Nothing is cleared between reads: the 2 entries in memory plus 2 from each read make 6, with
  // the starred entry at each even index.
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false));
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false));
  ASSERT_EQ(list.size(), 6u);
  for (size_t i = 0; i < list.size(); i += 2) {
    EXPECT_STREQ(list[i]->trkSub, "A00001");
    ASSERT_NE(list[i]->refStars, nullptr);
    ASSERT_EQ(list[i]->refStars->size(), 3u);
    EXPECT_EQ((*list[i]->refStars)[2].ra, 359.5);
    EXPECT_EQ(list[i + 1]->refStars, nullptr);
  }
  // Two entries sharing one star list would each try to free it.
  EXPECT_NE(list[0]->refStars, list[2]->refStars);
}

TEST_F(ObservationsFileTest, EmptyListIsVersionAndZeroCount) {
  ASSERT_TRUE(WriteObservationsObs(ObservationList{}, Path()));
  // The whole file is 8 bytes here, and reading it back counts as success although it adds
  // nothing.
  EXPECT_EQ(ReadBytes(), Bytes().Append<int32_t>(0x20006).Append<int32_t>(0).data());
  ObservationList list;
  EXPECT_TRUE(ReadObservationsObs(Path(), list, false));
  EXPECT_TRUE(list.empty());
}

TEST_F(ObservationsFileTest, MoreStarsThanTheFileCarriesAreCutToTheLimit) {
  OBSERVATION_ENTRY entry{};
  entry.refStars = new CatalogStarList(kMaxReferenceStars + 1);
  // Each star's RA is its index. The last star read back must therefore have kMaxReferenceStars -
  // 1, which shows that the surplus is cut from the end and the order is kept.
  for (size_t i = 0; i < entry.refStars->size(); ++i) (*entry.refStars)[i].ra = static_cast<double>(i);
  ObservationList list;
  list.emplace_back(NewObservationCopy(entry));
  delete entry.refStars;
  ASSERT_TRUE(WriteObservationsObs(list, Path()));
  ObservationList read;
  ASSERT_TRUE(ReadObservationsObs(Path(), read, false));
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0]->refStars->size(), static_cast<size_t>(kMaxReferenceStars));
  EXPECT_EQ(read[0]->refStars->back().ra, kMaxReferenceStars - 1);
}

// One stored record of an older version: every field at its old offset with a value made from
// that offset, so a field read from the wrong place shows.
struct OldField {
  // The offset places the value in the raw record and the member pointer names where it must
  // arrive, so one table drives both the writing and the checking.
  size_t offset;
  double OBSERVATION_ENTRY::*field;
};
struct OldIntField {
  size_t offset;
  int32_t OBSERVATION_ENTRY::*field;
};
// Describes one older version completely: the record size, where its fields lie and which field
// each must end up in. A field that the layout does not list is checked against its default
// instead.
struct OldLayout {
  int32_t version;
  size_t size;
  std::vector<OldField> doubles;
  std::vector<OldIntField> ints;
  size_t knownOffset;
  std::vector<std::pair<size_t, size_t>> unused;  // offset, count: bytes the reader ignores
};

using E = OBSERVATION_ENTRY;

// The oldest layout stores a single pair of motion coordinates, so both ends of the observation
// must receive the same two values.
const std::vector<OldField> kMotionsTwice = {{256, &E::motionX0}, {264, &E::motionY0},
                                             {256, &E::motionX1}, {264, &E::motionY1}};
const std::vector<OldField> kMotionsBoth = {{256, &E::motionX0}, {264, &E::motionY0},
                                            {272, &E::motionX1}, {280, &E::motionY1}};

// Takes the first list by value and extends that copy, so the shared motion tables stay as they
// are for the next layout.
std::vector<OldField> Join(std::vector<OldField> a, const std::vector<OldField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Must stand below the two motion tables it is built from, since such objects are initialised in
// the order of their definition. An offset listed twice means one stored value for two fields: up
// to 0x20002 a single exposure serves both ends, and from 0x20003 each has its own.
const OldLayout kOldLayouts[] = {
    {0x1FFFF, 376,
     Join(kMotionsTwice, {{272, &E::exposureFirst}, {272, &E::exposureLast}, {280, &E::ra},
                          {288, &E::dec}, {296, &E::mag}, {304, &E::rmsRA}, {312, &E::rmsDec},
                          {320, &E::rmsMag}, {328, &E::x}, {336, &E::y}, {344, &E::timeFirst},
                          {352, &E::timeLast}}),
     {{360, &E::astrometryCount}, {364, &E::frameFirst}, {368, &E::frameLast}}, 372, {}},
    {0x20000, 392,
     Join(kMotionsBoth, {{288, &E::exposureFirst}, {288, &E::exposureLast}, {296, &E::ra},
                         {304, &E::dec}, {312, &E::mag}, {320, &E::rmsRA}, {328, &E::rmsDec},
                         {336, &E::rmsMag}, {344, &E::x}, {352, &E::y}, {360, &E::timeFirst},
                         {368, &E::timeLast}}),
     {{376, &E::astrometryCount}, {380, &E::frameFirst}, {384, &E::frameLast}}, 388, {}},
    {0x20001, 448,
     Join(kMotionsBoth, {{288, &E::exposureFirst}, {288, &E::exposureLast}, {296, &E::ra},
                         {304, &E::dec}, {312, &E::mag}, {320, &E::rmsRA}, {328, &E::rmsDec},
                         {336, &E::rmsFit}, {344, &E::rmsMag}, {368, &E::x}, {376, &E::y},
                         {384, &E::timeFirst}, {392, &E::timeLast}}),
     {{432, &E::astrometryCount}, {436, &E::frameFirst}, {440, &E::frameLast}}, 444,
     {{352, 16}, {400, 32}}},
    {0x20002, 464,
     Join(kMotionsBoth, {{288, &E::exposureFirst}, {288, &E::exposureLast}, {296, &E::ra},
                         {304, &E::dec}, {312, &E::mag}, {320, &E::rmsRA}, {328, &E::rmsDec},
                         {336, &E::rmsFit}, {344, &E::rmsMag}, {352, &E::flux}, {360, &E::snr},
                         {368, &E::x}, {376, &E::y}, {384, &E::timeFirst}, {392, &E::timeLast},
                         {400, &E::pixelScale}, {408, &E::magDeviation}, {416, &E::fwhm},
                         {424, &E::photAp}}),
     {{432, &E::astrometryCount}, {436, &E::frameFirst}, {440, &E::frameLast},
      {444, &E::timeKind}, {448, &E::selected}}, 460, {{452, 8}}},
    {0x20003, 472,
     Join(kMotionsBoth, {{288, &E::exposureFirst}, {296, &E::exposureLast}, {304, &E::ra},
                         {312, &E::dec}, {320, &E::mag}, {328, &E::rmsRA}, {336, &E::rmsDec},
                         {344, &E::rmsFit}, {352, &E::rmsMag}, {360, &E::flux}, {368, &E::snr},
                         {376, &E::x}, {384, &E::y}, {392, &E::timeFirst}, {400, &E::timeLast},
                         {408, &E::pixelScale}, {416, &E::magDeviation}, {424, &E::fwhm},
                         {432, &E::photAp}}),
     {{440, &E::astrometryCount}, {444, &E::frameFirst}, {448, &E::frameLast},
      {452, &E::timeKind}, {456, &E::selected}}, 468, {{460, 8}}},
};

TEST_F(ObservationsFileTest, EachOlderRecordLayoutIsConverted) {
  const OBS_DEFAULT_CODES settingsCodes = {108, 100, 103};
  for (const OldLayout& layout : kOldLayouts) {
    SCOPED_TRACE(testing::Message() << std::hex << layout.version);
    Bytes record(layout.size);
    record.Text(0, "12893").Text(50, "1998 QS55").Text(100, "TR0001");
    // The filler makes a misread visible. Version 0x20001 has unused bytes at 352 and 400, where
    // 0x20002 keeps flux and pixelScale; a reader that took them for fields would miss the
    // defaults expected below.
    for (const auto& [offset, count] : layout.unused) record.Fill(offset, count, 0x7F);
    for (const OldField& f : layout.doubles) record.Put<double>(f.offset, f.offset + 0.25);
    for (const OldIntField& f : layout.ints) record.Put<int32_t>(f.offset, static_cast<int32_t>(f.offset * 7));
    record.Put<uint8_t>(layout.knownOffset, 1);
    Bytes file;
    // Nothing follows the record: these versions have no star count, unlike 0x20004 and later. The
    // reader must not expect one, and refStars stays null.
    file.Append<int32_t>(layout.version).Append<int32_t>(1).Append(record);
    WriteBytes(file.data());

    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs(Path(), list, false, settingsCodes));
    ASSERT_EQ(list.size(), 1u);
    const OBSERVATION_ENTRY& e = *list[0];
    EXPECT_STREQ(e.permID, "12893");
    EXPECT_STREQ(e.provID, "1998 QS55");
    EXPECT_STREQ(e.trkSub, "TR0001");
    for (const OldField& f : layout.doubles) EXPECT_EQ(e.*f.field, f.offset + 0.25) << "offset " << std::dec << f.offset;
    for (const OldIntField& f : layout.ints) EXPECT_EQ(e.*f.field, static_cast<int32_t>(f.offset * 7));
    EXPECT_EQ(e.known, 1);
    // Fields the layout lacks take their defaults.
    if (layout.version <= 0x20000) {
      // The first two layouts have no rmsFit, so it gets a small nonzero value rather than 0.
      EXPECT_EQ(e.rmsFit, 0.05);
    }
    if (layout.version <= 0x20001) {
      // Flux and snr also get nonzero defaults, while the remaining fields introduced with 0x20002
      // start at 0.
      EXPECT_EQ(e.flux, 100.0);
      EXPECT_EQ(e.snr, 2.0);
      EXPECT_EQ(e.pixelScale, 0.0);
      EXPECT_EQ(e.magDeviation, 0.0);
      EXPECT_EQ(e.fwhm, 0.0);
      EXPECT_EQ(e.photAp, 0.0);
      EXPECT_EQ(e.timeKind, 0);
      EXPECT_EQ(e.selected, 0);
    }
    EXPECT_EQ(e.flags, 0);
    // None of these layouts stores codes, so all three come from the settings passed in, in the
    // order band, filter band, catalogue.
    EXPECT_EQ(e.bandCode, 108);
    EXPECT_EQ(e.filterBandCode, 100);
    EXPECT_EQ(e.catalogCode, 103);
    EXPECT_EQ(e.refStars, nullptr);
  }
}

TEST_F(ObservationsFileTest, Version20004StarsOf72BytesBecomeCatalogStars) {
  // Only three fields are carried over: RA at 0, Dec at 8 and the magnitude at 24. The rest is
  // filled with 0x7F, so any other byte that slipped through would break the comparison below.
  Bytes star(72);
  star.Put<double>(0, 123.5).Put<double>(8, -45.25).Fill(16, 8, 0x7F).Put<double>(24, 13.75);
  star.Fill(32, 40, 0x7F);
  Bytes file;
  // This version already uses the 480-byte record with its own codes and a star count; only the
  // stars differ from the current format.
  file.Append<int32_t>(0x20004).Append<int32_t>(1).Append(CurrentRecord("5")).Append<int32_t>(2);
  file.Append(star).Append(star);
  WriteBytes(file.data());

  ObservationList list;
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false, {108, 100, 103}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->bandCode, 105);
  EXPECT_EQ(list[0]->flags, 17);
  ASSERT_NE(list[0]->refStars, nullptr);
  ASSERT_EQ(list[0]->refStars->size(), 2u);
  // The second star is examined, so a reader stepping by anything other than 72 bytes would be
  // caught.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&(*list[0]->refStars)[1]);
  // All 144 bytes are compared: besides the three moved values and the 3 in the flags at 130, the
  // converted star must be zero throughout, its name and label included.
  const Bytes expected = Bytes(144).Put<double>(32, 123.5).Put<double>(40, -45.25).Put<double>(56, 13.75).Put<uint16_t>(130, 3);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 144), expected.data());
}

TEST_F(ObservationsFileTest, Version20005StarsOf136BytesMoveTheirTail) {
  Bytes star(136);
  // The name fills its 24 bytes, so the reader has to give up the last character, X, to make room
  // for the terminator.
  star.Text(0, "ABCDEFGHIJKLMNOPQRSTUVWX");  // 24 characters, no terminator
  star.Text(24, "LABEL78");
  // Each byte from 32 to 123 holds its own offset. This part of the star must stay where it was,
  // so the same numbers are expected at the same places afterwards.
  for (size_t offset = 32; offset < 124; ++offset) star.Put<uint8_t>(offset, static_cast<uint8_t>(offset));
  // The old star has ten band magnitudes, the new one twelve. The two added ones occupy 124 to 127
  // and are zero, which moves the kind from 124 to 128, the flags from 126 to 130 and the 64-bit
  // value from 128 to 132.
  star.Put<int16_t>(124, 3).Put<uint16_t>(126, 0x41).Put<int64_t>(128, 0x1122334455667788);
  Bytes file;
  file.Append<int32_t>(0x20005).Append<int32_t>(1).Append(CurrentRecord("5")).Append<int32_t>(1).Append(star);
  WriteBytes(file.data());

  ObservationList list;
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false));
  ASSERT_EQ(list.size(), 1u);
  ASSERT_NE(list[0]->refStars, nullptr);
  const CATALOG_STAR& s = list[0]->refStars->at(0);
  EXPECT_STREQ(s.name, "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_STREQ(s.label, "LABEL78");
  const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
  for (size_t offset = 32; offset < 124; ++offset) EXPECT_EQ(bytes[offset], offset) << offset;
  EXPECT_EQ(s.bandMag[10], 0);
  EXPECT_EQ(s.bandMag[11], 0);
  EXPECT_EQ(s.kind, 3);
  EXPECT_EQ(s.flags, 0x41);
  // Starts at 1 so that the zero found later is known to come from the star. The moved 64-bit
  // value lies at 132, not a multiple of 8, and is therefore copied out in 32-bit halves, the low
  // half first.
  uint32_t movedLow = 0, movedHigh = 0, zero = 1;
  std::memcpy(&movedLow, bytes + 132, 4);
  std::memcpy(&movedHigh, bytes + 136, 4);
  std::memcpy(&zero, bytes + 140, 4);
  EXPECT_EQ(movedLow, 0x55667788u);
  EXPECT_EQ(movedHigh, 0x11223344u);
  EXPECT_EQ(zero, 0u);
}

TEST_F(ObservationsFileTest, StoredTextsAreEndedWithinTheirFields) {
  Bytes record = CurrentRecord("");
  // Fills all five 50-byte texts without a single terminator. Each must be ended in its own last
  // byte, giving 49 characters; otherwise a text would run on into the next field.
  record.Fill(0, 250, 'A');
  Bytes star = StarRecord(1, 2, 3);
  // The same for the star: its name and label take 24 and 8 bytes, so 23 and 7 characters remain.
  star.Fill(0, 32, 'B');
  Bytes file;
  file.Append<int32_t>(0x20006).Append<int32_t>(1).Append(record).Append<int32_t>(1).Append(star);
  WriteBytes(file.data());
  ObservationList list;
  ASSERT_TRUE(ReadObservationsObs(Path(), list, false));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::string(list[0]->permID), std::string(49, 'A'));
  EXPECT_EQ(std::string(list[0]->decText), std::string(49, 'A'));
  EXPECT_EQ(std::string(list[0]->refStars->at(0).name), std::string(23, 'B'));
  EXPECT_EQ(std::string(list[0]->refStars->at(0).label), std::string(7, 'B'));
}

TEST_F(ObservationsFileTest, UnreadableFilesAddNothing) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty with `missing`: no file at all
    bool missing;
    bool quiet;
    bool result;
    const char* message;         // text of the one alert, or null for none
  };
  const std::string path = Path();
  // Quiet silences only the alert for a missing file; a wrong version is reported either way. A
  // file too short for its version counts as incompatible, and a negative count reads as an empty
  // list with success.
  const Case cases[] = {
      {"missing, quiet", {}, true, true, false, nullptr},
      {"missing", {}, true, false, false, nullptr},
      {"empty file", {}, false, true, false, "Incompatible file version"},
      {"version 0x20007", Bytes().Append<int32_t>(0x20007).Append<int32_t>(0).data(), false, true, false,
       "Incompatible file version"},
      {"version 0x1FFFE", Bytes().Append<int32_t>(0x1FFFE).Append<int32_t>(0).data(), false, false, false,
       "Incompatible file version"},
      {"negative count", Bytes().Append<int32_t>(0x20006).Append<int32_t>(-3).data(), false, false, true,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the case before left behind, so a missing file is really missing.
    std::filesystem::remove(path);
    if (!c.missing) WriteBytes(c.bytes);
    // A recorder for each case starts its count at zero, so one case's alert cannot be taken for
    // another's.
    testsupport::RecordingMessageBox box;
    ObservationList list;
    // One entry is there beforehand: a read that adds nothing must not clear the list either.
    list.emplace_back(new OBSERVATION_ENTRY{});
    EXPECT_EQ(ReadObservationsObs(path, list, c.quiet), c.result);
    EXPECT_EQ(list.size(), 1u);
    const std::string expected = c.message ? c.message
                                 : (c.missing && !c.quiet) ? "Unable to open '" + path + "'"
                                                           : "";
    ASSERT_EQ(box.Count(), expected.empty() ? 0u : 1u);
    if (!expected.empty()) {
      EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(box.Alerts()[0].request.text, expected);
      EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
    }
  }
}

// A file cut anywhere inside its second entry keeps the first and says that the rest was lost.
TEST_F(ObservationsFileTest, TruncatedFileKeepsItsWholeEntries) {
  Bytes file;
  file.Append<int32_t>(0x20006).Append<int32_t>(2);
  file.Append(CurrentRecord("1")).Append<int32_t>(1).Append(StarRecord(1, 2, 3));
  // The first entry ends at 8 + 480 + 4 + 144 = 636, and each cut lies beyond that point.
  const size_t firstEnd = file.data().size();
  file.Append(CurrentRecord("2")).Append<int32_t>(2).Append(StarRecord(4, 5, 6)).Append(StarRecord(7, 8, 9));
  // The cuts fall one byte into the second record, one byte before its end, in the middle of its
  // star count, 56 bytes into its second star (484 + 144 + 56) and one byte before the end of the
  // file.
  const size_t cuts[] = {firstEnd + 1, firstEnd + 479, firstEnd + 482, firstEnd + 484 + 200,
                         file.data().size() - 1};
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    WriteBytes(std::vector<uint8_t>(file.data().begin(), file.data().begin() + static_cast<long>(cut)));
    testsupport::RecordingMessageBox box;
    ObservationList list;
    // Quiet is on, yet the loss is reported, and the result is still true because the whole
    // entries were kept. The second entry is dropped entirely, even when only its last star is
    // incomplete.
    EXPECT_TRUE(ReadObservationsObs(Path(), list, true));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0]->permID, "1");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Alerts()[0].request.text, "'" + Path() + "' is truncated: only 1 of its 2 entries could be read");
  }
}

TEST(ObservationEntry, CopyOwnsItsOwnStars) {
  OBSERVATION_ENTRY* source = new OBSERVATION_ENTRY{};
  std::strcpy(source->permID, "433");
  source->refStars = new CatalogStarList(2);
  (*source->refStars)[1].dec = -12.5;
  OBSERVATION_ENTRY copy{};
  CopyObservation(&copy, source);
  // The source goes together with its stars before the copy is checked, so a shared star list
  // would show as a use of freed memory.
  DeleteObservation(source);
  EXPECT_STREQ(copy.permID, "433");
  ASSERT_NE(copy.refStars, nullptr);
  ASSERT_EQ(copy.refStars->size(), 2u);
  EXPECT_EQ((*copy.refStars)[1].dec, -12.5);
  delete copy.refStars;

  OBSERVATION_ENTRY bare{};
  bare.refStars = nullptr;
  // The target still holds the pointer deleted above. Copying overwrites it without freeing it, so
  // whoever reuses an entry as a target has to release its stars first.
  CopyObservation(&copy, &bare);
  EXPECT_EQ(copy.refStars, nullptr);
  // A null pointer is accepted and does nothing.
  DeleteObservation(nullptr);
}

}  // namespace
