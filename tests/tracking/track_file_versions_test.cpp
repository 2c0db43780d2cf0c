// Older track-file versions, built by hand from the file layout and the record offset map: which
// header items each version holds and where each stored track field lands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "track_file_fixture.h"
#include "tracking/track_file.h"

namespace {

using trackfixture::Bytes;
using trackfixture::Pattern;
using trackfixture::SlotOf;

// Copies `size` bytes from offset `from` of the stored record to offset `to` of an IMG_TRACK.
struct Move {
  size_t from;
  size_t to;
  size_t size;
};

// recordSize is the length in the file and may be smaller than IMG_TRACK. Stored bytes that no
// move covers are dropped, and track bytes that none reaches stay zero.
struct VersionCase {
  uint32_t version;
  size_t recordSize;
  std::vector<Move> moves;
  bool numberIsMinusOne;  // versions without a stored track number
};

// The offset map of the stored records, one row per version group.
std::vector<VersionCase> VersionCases() {
  // Offset 104 appears twice: the 16 bytes stored there fill both 128 and 144, as this version has
  // one value where the track has two.
  const std::vector<Move> v6001 = {{8, 8, 16},  {24, 24, 16},   {40, 56, 16},   {56, 72, 16},
                                   {96, 88, 8}, {104, 128, 16}, {104, 144, 16}, {144, 188, 8}};
  const std::vector<Move> v6004 = {{8, 8, 16},    {24, 24, 16},   {40, 56, 16},  {56, 72, 16}, {96, 88, 8},
                                   {104, 128, 16}, {104, 144, 16}, {160, 188, 8}, {168, 196, 1}};
  // 6005 adds a stored track number, four bytes at 176 that go to 204; the earlier moves stay the
  // same.
  std::vector<Move> v6005 = v6004;
  v6005.push_back({176, 204, 4});
  // From here on offset 144 has a source of its own at 120, so the items behind it are stored 16
  // bytes later.
  const std::vector<Move> v6006 = {{8, 8, 16},    {24, 24, 16},   {40, 56, 16},  {56, 72, 16},  {96, 88, 8},
                                   {104, 128, 16}, {120, 144, 16}, {176, 188, 8}, {184, 196, 1}, {192, 204, 4}};
  // Eight more bytes are stored at 40, which moves the following items back by 8: the source of
  // offset 56 is now 48 instead of 40.
  const std::vector<Move> v6007 = {{8, 8, 16},    {24, 24, 16},  {40, 40, 8},    {48, 56, 16},
                                   {64, 72, 16},  {104, 88, 8},  {112, 128, 16}, {128, 144, 16},
                                   {184, 188, 8}, {192, 196, 1}, {200, 204, 4}};
  // The last three items already lie at their final offsets, while the middle ones still have to
  // be moved.
  const std::vector<Move> v6011 = {{8, 8, 16},    {24, 24, 16},  {40, 40, 8},    {48, 56, 16},
                                   {64, 72, 16},  {104, 88, 8},  {112, 128, 16}, {128, 144, 16},
                                   {188, 188, 8}, {196, 196, 1}, {204, 204, 4}};
  // 6002, 6003 and 6010 have no row because the loader refuses them. 6013 and 6014 records are
  // taken over in one piece.
  return {
      {6001, 152, v6001, true},  {6004, 176, v6004, true},  {6005, 192, v6005, false},
      {6006, 208, v6006, false}, {6007, 216, v6007, false}, {6008, 216, v6007, false},
      {6009, 216, v6007, false}, {6011, 224, v6011, false}, {6012, 224, v6011, false},
      {6013, 224, {{0, 0, 224}}, false}, {6014, 224, {{0, 0, 224}}, false},
  };
}

// The size of the plate solution block: 8 linear values, then either 4 x 7 SIP terms for 36 or 4 x
// 10 for 48. 6009 gives 36 and 6014 gives 48.
size_t WcsDoubles(uint32_t version) {
  if (version <= 6004) return 0;
  if (version <= 6007) return 8;
  if (version <= 6013) return 36;
  return 48;
}

const TRACKER_CONFIG kConfig = [] {
  TRACKER_CONFIG config{};
  config.granularityPct = 67;
  config.rateStart = 3.5;
  config.minImageShift = 0.75;
  return config;
}();

// A file of `version` with two records of its stored size; every item the version holds is
// present, with the values the checks below expect.
std::vector<uint8_t> LegacyFile(uint32_t version, size_t recordSize) {
  Bytes b;
  b.U32(version).U32(0).U32(2);
  // The conditions follow the version limits: names from 6012, sensitivity from 6009, metadata
  // from 6004. No checksum is written, since none of these versions has one.
  if (version >= 6012) b.U32(2).Name("img_001.fits").Name("img_002.fits");
  b.U16(900).U16(65);
  if (version > 6008) b.I32(42);
  b.U32(2);
  if (version > 6003) b.U8(1).Raw(&kConfig, sizeof kConfig).I32(1296).I32(2).I32(800).I32(600).I32(61);
  const size_t doubles = WcsDoubles(version);
  // Exposure, start time and image size came with the block, so files up to 6004 end their header
  // before them.
  if (doubles > 0) {
    b.F64(400).F64(300).F64(210.5).F64(33.25).F64(-3e-4).F64(0).F64(0).F64(3e-4);
    // The test for more than 8 doubles skips the polynomials for 6005 to 6007, which hold the
    // linear values only.
    for (int p = 0; p < 4 && doubles > 8; ++p) {
      if (doubles == 36) {
        for (const char* term : trackfixture::kFileTermOrder7) b.F64(trackfixture::SipValue(p, term));
      } else {
        for (const char* term : trackfixture::kFileTermOrder10) b.F64(trackfixture::SipValue(p, term));
      }
    }
    b.F64(60.0).F64(1.6e9 + 0.5).U32(800).U32(600);
  }
  // Seeds 11 and 12 must match the 11 + i used when the tracks are checked.
  b.Raw(Pattern(recordSize, 11)).Raw(Pattern(recordSize, 12));
  return b.b;
}

// The moves come first and the fields that loading resets are set afterwards, because some moves
// write into them: the one to offset 24 covers 24 to 40 and so reaches the cleared range from 32
// to 56.
std::vector<uint8_t> ExpectedTrack(const VersionCase& c, int seed) {
  const std::vector<uint8_t> stored = Pattern(c.recordSize, seed);
  std::vector<uint8_t> track(sizeof(IMG_TRACK), 0);
  for (const Move& m : c.moves) std::memcpy(track.data() + m.to, stored.data() + m.from, m.size);
  std::memset(track.data(), 0, 8);
  const double far = 1e9;
  std::memcpy(track.data() + 8, &far, sizeof far);
  std::memset(track.data() + 32, 0, 24);
  std::memset(track.data() + 208, 0, 8);
  // Offset 204 holds the track number. Where none is stored it must read -1, since 0 is a valid
  // number.
  if (c.numberIsMinusOne) {
    const int32_t minusOne = -1;
    std::memcpy(track.data() + 204, &minusOne, sizeof minusOne);
  }
  return track;
}

TEST(TrackFileVersions, RecordsLandAtTheirOffsets) {
  for (const VersionCase& c : VersionCases()) {
    TrackFile file;
    std::string error;
    ASSERT_TRUE(file.LoadFromBytes(LegacyFile(c.version, c.recordSize), error, 2)) << c.version << ": " << error;
    EXPECT_EQ(file.GetVersion(), c.version);
    ASSERT_EQ(file.GetTracks().size(), 2u) << c.version;
    for (int i = 0; i < 2; ++i) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(file.GetTracks()[i].get());
      const std::vector<uint8_t> actual(bytes, bytes + sizeof(IMG_TRACK));
      EXPECT_EQ(actual, ExpectedTrack(c, 11 + i)) << "version " << c.version << " track " << i;
    }
  }
}

// An item the version lacks must read as a fixed value: -1 for the sensitivity, 0 for the
// checksum, times and sizes, an empty list for the names and null for the metadata.
TEST(TrackFileVersions, HeaderItemsByVersion) {
  for (const VersionCase& c : VersionCases()) {
    const uint32_t v = c.version;
    TrackFile file;
    std::string error;
    ASSERT_TRUE(file.LoadFromBytes(LegacyFile(v, c.recordSize), error, -1)) << v << ": " << error;
    EXPECT_EQ(file.GetNumImages(), 2u);
    EXPECT_EQ(file.GetThreshold(), 900) << v;
    EXPECT_EQ(file.GetMinThreshold(), 65) << v;
    EXPECT_EQ(file.GetSensitivity(), v > 6008 ? 42 : -1) << v;
    EXPECT_EQ(file.GetChecksum(), 0u) << v;
    EXPECT_EQ(file.GetFileNames().size(), v >= 6012 ? 2u : 0u) << v;
    const bool times = v > 6004;
    EXPECT_EQ(file.GetExposure(), times ? 60.0 : 0.0) << v;
    EXPECT_EQ(file.GetStartTime(), times ? 1.6e9 + 0.5 : 0.0) << v;
    EXPECT_EQ(file.GetWidth(), times ? 800u : 0u) << v;
    EXPECT_EQ(file.GetHeight(), times ? 600u : 0u) << v;

    const TRACKER_METADATA* metadata = file.GetMetadata();
    if (v <= 6003) {
      EXPECT_EQ(metadata, nullptr) << v;
    } else {
      ASSERT_NE(metadata, nullptr) << v;
      ASSERT_NE(metadata->config, nullptr);
      EXPECT_EQ(metadata->config->rateStart, 3.5);
      EXPECT_EQ(metadata->motionVectorCount, 1296);
      EXPECT_EQ(metadata->elapsedSeconds, 61);
      EXPECT_EQ(metadata->width, 800);
      EXPECT_EQ(metadata->threshold, 900);
      EXPECT_EQ(metadata->sensitivity, v > 6008 ? 42 : -1);
      EXPECT_EQ(metadata->trackCount, 2);
      EXPECT_EQ(metadata->version, static_cast<int32_t>(v));
    }

    // 6005 to 6007 hold a linear block that is skipped; 6008 on the solution with seven SIP terms.
    const WCS_SOLUTION* wcs = file.GetWCS();
    if (v < 6008) {
      EXPECT_EQ(wcs, nullptr) << v;
      continue;
    }
    ASSERT_NE(wcs, nullptr) << v;
    EXPECT_EQ(wcs->CRPIX1, 400);
    EXPECT_EQ(wcs->CRVAL2, 33.25);
    EXPECT_EQ(wcs->CD2_2, 3e-4);
    // 6014 stops here because its block has ten terms per polynomial; the checks below are for the
    // seven-term block.
    if (WcsDoubles(v) != 36) continue;
    EXPECT_EQ(wcs->kind, WCS_KIND_SIP3) << v;
    const double* polys[] = {wcs->A, wcs->B, wcs->AP, wcs->BP};
    for (int p = 0; p < 4; ++p) {
      for (const char* term : trackfixture::kFileTermOrder7) {
        EXPECT_EQ(polys[p][SlotOf(term)], trackfixture::SipValue(p, term)) << v << " " << p << " " << term;
      }
      // The seven-term block has no place for these three terms, so they must be zero and not left
      // unset.
      for (const char* term : {"0_0", "0_1", "1_0"}) EXPECT_EQ(polys[p][SlotOf(term)], 0.0) << v << " " << term;
    }
  }
}

// The two records end the file, so each cut falls inside them. For 6001 the cuts are 1, 76 and 153
// bytes; the last leaves 151 bytes, one short of the first record. With the smaller cuts the first
// record is complete, yet no track may be kept.
TEST(TrackFileVersions, TruncatedOldFilesFail) {
  for (const VersionCase& c : VersionCases()) {
    const std::vector<uint8_t> full = LegacyFile(c.version, c.recordSize);
    for (size_t cut : {size_t{1}, c.recordSize / 2, c.recordSize + 1}) {
      const std::vector<uint8_t> bytes(full.begin(), full.end() - static_cast<std::ptrdiff_t>(cut));
      TrackFile file;
      std::string error;
      EXPECT_FALSE(file.LoadFromBytes(bytes, error, -1)) << c.version << " cut " << cut;
      EXPECT_TRUE(file.GetTracks().empty());
    }
  }
}

}  // namespace
