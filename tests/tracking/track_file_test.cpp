// Track files of the current versions: the written bytes against a layout built by hand, reading
// them back, refused and damaged files, unsafe names and the split into matched and unmatched.
#include "tracking/track_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "track_file_fixture.h"

namespace {

using trackfixture::Bytes;
using trackfixture::Pattern;
using trackfixture::SlotOf;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// vector, so a missing output shows up as a failed comparison with the expected bytes.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's old content. The stream is flushed and closed on return, so a Load that
// follows reads the complete file.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The CD matrix must stay invertible, because reading computes its inverse: here the determinant
// is 6.25e-8 + 2e-12, well away from zero relative to its terms.
WCS_SOLUTION SampleWcs() {
  WCS_SOLUTION wcs;
  WcsClear(&wcs);
  wcs.kind = WCS_KIND_SIP3;
  wcs.CRPIX1 = 320.5;
  wcs.CRPIX2 = 240.25;
  wcs.CRVAL1 = 150.125;
  wcs.CRVAL2 = -12.5;
  wcs.CD1_1 = -2.5e-4;
  wcs.CD1_2 = 1.0e-6;
  wcs.CD2_1 = -2.0e-6;
  wcs.CD2_2 = -2.5e-4;
  double* polys[] = {wcs.A, wcs.B, wcs.AP, wcs.BP};
  for (int p = 0; p < 4; ++p) {
    // Slots are looked up by name, since the program's term order need not be the file's. Each
    // coefficient has its own value, so a swapped term or polynomial shows: B's "1_2" is 2e-3 +
    // 1e-5 + 2e-7 = 0.0020102. SlotOf gives -1 for an unknown name, so the ten names must all
    // occur in kSipTermNames.
    for (const char* term : trackfixture::kFileTermOrder10) polys[p][SlotOf(term)] = trackfixture::SipValue(p, term);
  }
  return wcs;
}

// The config is written and compared as raw bytes, so the fields not set here need fixed values
// too; the empty braces provide them. Equal results from separate calls are what lets a test build
// its expected file anew.
TRACKER_CONFIG SampleConfig() {
  TRACKER_CONFIG config{};
  config.skipConfig = 0;
  config.forceGranularity = 1;
  config.granularityPct = 80;
  config.rateStart = 12.5;
  config.rateStop = 999999;
  config.minImageShift = 0.5;
  config.cropSearch = 1;
  config.cropPixels = 30;
  config.threadCount = 4;
  config.minMovement = 5.0;
  return config;
}

// The pattern covers the whole record, and the pointer is set only afterwards because the copy
// would overwrite it. Pattern bytes in that field would be a non-null but meaningless address.
IMG_TRACK PatternTrack(int seed, OBJ_KNOWN* known) {
  IMG_TRACK track;
  const auto bytes = Pattern(sizeof track, seed);
  std::memcpy(&track, bytes.data(), sizeof track);
  track.knownObject = known;
  return track;
}

// With references, the pointer fields hold pattern bytes that are no addresses, so such a record
// suits only calls that don't follow them. The split test asks for none: pattern bytes are never
// zero, so every track would otherwise look matched.
FAST_TRACK PatternFastTrack(int seed, bool withReferences) {
  FAST_TRACK track;
  const auto bytes = Pattern(sizeof track, seed);
  std::memcpy(&track, bytes.data(), sizeof track);
  if (!withReferences) {
    track = FastTrackWithoutReferences(track);
  }
  return track;
}

// Clears the half-open range [from, to), so Zero(b, 0, 8) touches bytes 0 to 7. Both offsets must
// lie within the vector.
void Zero(std::vector<uint8_t>& bytes, size_t from, size_t to) {
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to), 0);
}

// Turns a record into a vector so that one EXPECT_EQ compares all of its bytes, including fields
// no test names.
std::vector<uint8_t> BytesOf(const void* record, size_t size) {
  const auto* p = static_cast<const uint8_t*>(record);
  return {p, p + size};
}

// A 6015 file as the layout table lists its items, with the given records appended.
Bytes Header6015(const std::vector<std::string>& names, uint32_t recordCount, const TRACKER_CONFIG* config,
                 const WCS_SOLUTION* wcs, uint32_t version = 6015) {
  Bytes b;
  // The image count is fixed at 3 and doesn't follow `names`, whose own count comes next. Each
  // name is a 32-bit length and its characters without a terminator, so "a.fit" takes 9 bytes.
  b.U32(version).U32(0).U32(3).U32(static_cast<uint32_t>(names.size()));
  for (const auto& name : names) b.Name(name);
  b.U32(0xA1B2C3D4).U16(1234).U16(70).I32(55).U32(recordCount);
  // One flag byte tells whether metadata follows. When it does, the raw config comes first, then
  // motion vector count, image count, width, height and elapsed seconds.
  if (config) {
    b.U8(1).Raw(config, sizeof *config).I32(400).I32(3).I32(640).I32(480).I32(17);
  } else {
    b.U8(0);
  }
  // The block holds 48 doubles: 8 linear values and 4 polynomials of 10 terms, in the file's term
  // order rather than the program's.
  if (wcs) {
    b.F64(wcs->CRPIX1).F64(wcs->CRPIX2).F64(wcs->CRVAL1).F64(wcs->CRVAL2);
    b.F64(wcs->CD1_1).F64(wcs->CD1_2).F64(wcs->CD2_1).F64(wcs->CD2_2);
    for (int p = 0; p < 4; ++p) {
      for (const char* term : trackfixture::kFileTermOrder10) b.F64(trackfixture::SipValue(p, term));
    }
  } else {
    // A file without a solution has the same 384 bytes as zeros, so the items behind the block
    // keep their distance from it.
    for (int i = 0; i < 48; ++i) b.F64(0.0);
  }
  // Exposure, start time, width and height close the header. The start time's quarter second is
  // exact in a double, so the tests can compare it with ==.
  b.F64(30.5).F64(1.7e9 + 0.25).U32(640).U32(480);
  return b;
}

// A file object holding the sample header values.
void FillSample(TrackFile& file, bool withWcs, bool withMetadata) {
  // The image count is set apart from the names and may differ from their number; one test raises
  // it to 12 and keeps three names.
  file.SetNumImages(3);
  file.SetFileNames({"a.fit", "b.fit", "c.fit"});
  file.SetChecksum(0xA1B2C3D4);
  file.SetThreshold(1234);
  file.SetMinThreshold(70);
  file.SetSensitivity(55);
  if (withMetadata) {
    TRACKER_METADATA metadata;
    metadata.config = std::make_unique<TRACKER_CONFIG>(SampleConfig());
    metadata.motionVectorCount = 400;
    metadata.imageCount = 3;
    metadata.width = 640;
    metadata.height = 480;
    metadata.elapsedSeconds = 17;
    // SetMetadata makes its own copy, so the local object may go at the end of the block.
    // Threshold, sensitivity, track count and version are left unset here; after a load they carry
    // the values from the file's header.
    file.SetMetadata(&metadata);
  }
  if (withWcs) file.SetWCS(SampleWcs());
  file.SetExposure(30.5);
  file.SetStartTime(1.7e9 + 0.25);
  file.SetWidth(640);
  file.SetHeight(480);
}

// Stands for "has a known object" where only null or not null matters. The address points to no
// object and must not be dereferenced.
OBJ_KNOWN* FakeKnown() { return reinterpret_cast<OBJ_KNOWN*>(uintptr_t{0x1000}); }

// gtest builds a new fixture object for each test, so every test has its own dir_ and file names
// such as all.trk can be used again.
class TrackFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  testsupport::TempDir dir_;
};

// Checks three steps in turn: the saved bytes against a file built by hand, the loaded values
// against the sample, and a second save against the first. The byte comparison has to come first,
// since a writer and a reader with the same mistake would still agree with each other.
TEST_F(TrackFileTest, Version6015MatchesLayoutAndReadsBack) {
  TrackFile file;
  FillSample(file, true, true);
  TrackList tracks;
  // One track has a known object and one has none, yet both are stored with a zero reference. Save
  // gets plain pointers, so `tracks` must outlive the call.
  tracks.push_back(std::make_unique<IMG_TRACK>(PatternTrack(1, FakeKnown())));
  tracks.push_back(std::make_unique<IMG_TRACK>(PatternTrack(2, nullptr)));
  std::string error;
  ASSERT_TRUE(file.Save(Path("t.trk"), error, {tracks[0].get(), tracks[1].get()})) << error;
  EXPECT_EQ(file.GetVersion(), 6015u);

  const TRACKER_CONFIG config = SampleConfig();
  const WCS_SOLUTION wcs = SampleWcs();
  Bytes expected = Header6015({"a.fit", "b.fit", "c.fit"}, 2, &config, &wcs);
  // The seeds follow the order of the tracks passed to Save, as records are stored in that order.
  for (int seed : {1, 2}) {
    auto record = Pattern(sizeof(IMG_TRACK), seed);
    Zero(record, 0, 8);  // the known-object reference is stored as zero
    expected.Raw(record);
  }
  const std::vector<uint8_t> written = ReadAll(Path("t.trk"));
  ASSERT_EQ(written, expected.b);

  TrackFile loaded;
  ASSERT_TRUE(loaded.Load(Path("t.trk"), error, 3)) << error;
  EXPECT_EQ(loaded.GetVersion(), 6015u);
  EXPECT_EQ(loaded.GetNumImages(), 3u);
  EXPECT_EQ(loaded.GetFileNames(), (std::vector<std::string>{"a.fit", "b.fit", "c.fit"}));
  EXPECT_EQ(loaded.GetChecksum(), 0xA1B2C3D4u);
  EXPECT_EQ(loaded.GetThreshold(), 1234);
  EXPECT_EQ(loaded.GetMinThreshold(), 70);
  EXPECT_EQ(loaded.GetSensitivity(), 55);
  EXPECT_EQ(loaded.GetExposure(), 30.5);
  EXPECT_EQ(loaded.GetStartTime(), 1.7e9 + 0.25);
  EXPECT_EQ(loaded.GetWidth(), 640u);
  EXPECT_EQ(loaded.GetHeight(), 480u);
  const TRACKER_METADATA* metadata = loaded.GetMetadata();
  ASSERT_NE(metadata, nullptr);
  ASSERT_NE(metadata->config, nullptr);
  EXPECT_EQ(std::memcmp(metadata->config.get(), &config, sizeof config), 0);
  EXPECT_EQ(metadata->motionVectorCount, 400);
  EXPECT_EQ(metadata->imageCount, 3);
  EXPECT_EQ(metadata->width, 640);
  EXPECT_EQ(metadata->height, 480);
  EXPECT_EQ(metadata->elapsedSeconds, 17);
  // These three come from the header items and not from the metadata block, which has no place for
  // them; the track count and version below are filled in likewise.
  EXPECT_EQ(metadata->threshold, 1234);
  EXPECT_EQ(metadata->sensitivity, 55);
  EXPECT_EQ(metadata->minThreshold, 70);
  EXPECT_EQ(metadata->trackCount, 2);
  EXPECT_EQ(metadata->version, 6015);

  const WCS_SOLUTION* read = loaded.GetWCS();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->kind, WCS_KIND_SIP3);
  EXPECT_EQ(read->CRPIX1, wcs.CRPIX1);
  EXPECT_EQ(read->CD2_1, wcs.CD2_1);
  // Comparing slot by slot in the program's order shows that the reader undoes the file's term
  // order. A and BP are the first and last polynomials of the block, so a shift between them would
  // show.
  for (int k = 0; k < kSipTermCount; ++k) {
    EXPECT_EQ(read->A[k], wcs.A[k]) << kSipTermNames[k];
    EXPECT_EQ(read->BP[k], wcs.BP[k]) << kSipTermNames[k];
  }
  // The inverse CD matrix is computed on reading: CD x invCD is the identity.
  EXPECT_NEAR(wcs.CD1_1 * read->invCD[0] + wcs.CD1_2 * read->invCD[2], 1.0, 1e-12);
  // invCD is stored row by row: entries 1 and 3 form its second column, which gives the zero of
  // the product's first row. The tolerance allows for rounding in the inversion.
  EXPECT_NEAR(wcs.CD1_1 * read->invCD[1] + wcs.CD1_2 * read->invCD[3], 0.0, 1e-12);

  ASSERT_EQ(loaded.GetTracks().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    auto record = Pattern(sizeof(IMG_TRACK), i + 1);
    Zero(record, 0, 8);
    // After loading, the double at offset 8 is 1e9 whatever the file held, so the stored pattern
    // must be replaced in the expected record.
    const double far = 1e9;
    std::memcpy(record.data() + 8, &far, sizeof far);
    Zero(record, 32, 56);    // known-object speed, angle and value
    Zero(record, 208, 216);  // selected and filtered
    EXPECT_EQ(BytesOf(loaded.GetTracks()[i].get(), sizeof(IMG_TRACK)), record) << "track " << i;
  }

  // Saved again, the file differs from the first only in the cleared fields.
  ASSERT_TRUE(loaded.SaveSplit(Path("u.trk"), "", "", error, -1, false)) << error;
  std::vector<uint8_t> again = expected.b;
  // The records are the last items of the file, so their start is found by counting back from the
  // end, without knowing the header's length.
  const size_t recordsAt = again.size() - 2 * sizeof(IMG_TRACK);
  for (size_t r = 0; r < 2; ++r) {
    const size_t at = recordsAt + r * sizeof(IMG_TRACK);
    const double far = 1e9;
    // The second save writes what loading left in memory, so the expected file takes the same
    // changes at each record's offset. The reference at 0 to 8 is already zero in `expected`.
    std::memcpy(again.data() + at + 8, &far, sizeof far);
    Zero(again, at + 32, at + 56);
    Zero(again, at + 208, at + 216);
  }
  EXPECT_EQ(ReadAll(Path("u.trk")), again);
}

// The source records have every reference field filled with nonzero bytes, so any reference that
// reached the file would break the comparison.
TEST_F(TrackFileTest, Version7015StoresFastTracksWithoutReferences) {
  TrackFile file;
  FillSample(file, true, true);
  FastTrackList tracks;
  tracks.push_back(std::make_unique<FAST_TRACK>(PatternFastTrack(3, true)));
  tracks.push_back(std::make_unique<FAST_TRACK>(PatternFastTrack(4, true)));
  std::string error;
  ASSERT_TRUE(file.SaveFastTracks(Path("f.trk"), error, {tracks[0].get(), tracks[1].get()})) << error;
  EXPECT_EQ(file.GetVersion(), 7015u);

  const TRACKER_CONFIG config = SampleConfig();
  const WCS_SOLUTION wcs = SampleWcs();
  // The header has the same layout as 6015; only the version number differs.
  Bytes expected = Header6015({"a.fit", "b.fit", "c.fit"}, 2, &config, &wcs, 7015);
  std::vector<std::vector<uint8_t>> records;
  for (int seed : {3, 4}) {
    auto record = Pattern(sizeof(FAST_TRACK), seed);
    Zero(record, 0, 48);     // candidate list and hit objects
    Zero(record, 128, 152);  // known object, satellite number and name
    // Kept for the check after loading: a fast track comes back exactly as stored, whereas loading
    // an IMG_TRACK resets some fields. That is also why the second save below must equal the first
    // byte for byte.
    records.push_back(record);
    expected.Raw(record);
  }
  const std::vector<uint8_t> written = ReadAll(Path("f.trk"));
  ASSERT_EQ(written, expected.b);

  TrackFile loaded;
  ASSERT_TRUE(loaded.Load(Path("f.trk"), error, -1)) << error;
  // The version decides which list is filled; the two kinds of track are never mixed in one file
  // here.
  EXPECT_TRUE(loaded.GetTracks().empty());
  ASSERT_EQ(loaded.GetFastTracks().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(BytesOf(loaded.GetFastTracks()[i].get(), sizeof(FAST_TRACK)), records[i]) << "track " << i;
  }
  ASSERT_NE(loaded.GetMetadata(), nullptr);
  EXPECT_EQ(loaded.GetMetadata()->version, 7015);
  ASSERT_TRUE(loaded.SaveFastSplit(Path("g.trk"), "", "", error, -1)) << error;
  EXPECT_EQ(ReadAll(Path("g.trk")), written);
}

// The two absent parts read back differently: missing metadata gives a null pointer, but a zero
// block gives a solution object of kind WCS_KIND_NONE. Callers must look at the kind as well as
// the pointer.
TEST_F(TrackFileTest, WithoutPlateSolutionOrMetadataTheBlockIsZero) {
  TrackFile file;
  FillSample(file, false, false);
  std::string error;
  ASSERT_TRUE(file.Save(Path("z.trk"), error, {})) << error;
  const Bytes expected = Header6015({"a.fit", "b.fit", "c.fit"}, 0, nullptr, nullptr);
  EXPECT_EQ(ReadAll(Path("z.trk")), expected.b);

  TrackFile loaded;
  ASSERT_TRUE(loaded.Load(Path("z.trk"), error, -1)) << error;
  EXPECT_EQ(loaded.GetMetadata(), nullptr);
  ASSERT_NE(loaded.GetWCS(), nullptr);
  EXPECT_EQ(loaded.GetWCS()->kind, WCS_KIND_NONE);
}

// Also fixes the order of the checks. The version and the image count must be judged before
// anything behind them is read.
TEST_F(TrackFileTest, RefusesVersionsAndImageCounts) {
  struct Case {
    uint32_t version;
    int imageCount;
    int expected;
    const char* error;
  };
  const Case cases[] = {
      {6002, 3, -1, "Track file versions 6002, 6003, and 6010 are no longer supported"},
      {6003, 3, -1, "Track file versions 6002, 6003, and 6010 are no longer supported"},
      {6010, 3, -1, "Track file versions 6002, 6003, and 6010 are no longer supported"},
      {5000, 3, -1, "Unsupported track file version: '5000'"},
      {6000, 3, -1, "Unsupported track file version: '6000'"},
      {6016, 3, -1, "Unsupported track file version: '6016'"},
      {7014, 3, -1, "Unsupported track file version: '7014'"},
      {6015, 12, 11, "Images in track file=[12]\r\nExpected images=[11]"},
  };
  for (const Case& c : cases) {
    Bytes b;
    // The file ends after these 12 bytes, so a reader that went on first would report a truncated
    // file instead of the expected text.
    b.U32(c.version).U32(0).U32(static_cast<uint32_t>(c.imageCount));
    WriteAll(Path("v.trk"), b.b);
    TrackFile file;
    std::string error;
    EXPECT_FALSE(file.Load(Path("v.trk"), error, c.expected)) << c.version;
    EXPECT_EQ(error, c.error) << c.version;
  }
}

TEST_F(TrackFileTest, AcceptsAnyImageCountOrTheExpectedOne) {
  TrackFile file;
  FillSample(file, true, false);
  file.SetNumImages(12);
  std::string error;
  ASSERT_TRUE(file.Save(Path("c.trk"), error, {})) << error;
  // -1 turns the image count check off, while any other value here must equal the stored count.
  // The file holds 12 images but three names, which loading accepts.
  for (int expected : {-1, 12}) {
    TrackFile loaded;
    EXPECT_TRUE(loaded.Load(Path("c.trk"), error, expected)) << expected << ": " << error;
    EXPECT_EQ(loaded.GetNumImages(), 12u);
  }
}

// Tries every prefix from 0 bytes to one byte short of the whole, so a cut inside each item of the
// header and of the record is covered.
TEST_F(TrackFileTest, EveryTruncationFailsAndLoadsNothing) {
  TrackFile file;
  FillSample(file, true, true);
  TrackList tracks;
  tracks.push_back(std::make_unique<IMG_TRACK>(PatternTrack(5, nullptr)));
  std::string error;
  ASSERT_TRUE(file.Save(Path("full.trk"), error, {tracks[0].get()})) << error;
  const std::vector<uint8_t> full = ReadAll(Path("full.trk"));
  for (size_t size = 0; size < full.size(); ++size) {
    TrackFile loaded;
    // The complete file is loaded into the same object first, so the checks below show that a
    // failed load also clears what an earlier one left behind.
    ASSERT_TRUE(loaded.LoadFromBytes(full, error, -1));
    const std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_FALSE(loaded.LoadFromBytes(prefix, error, -1)) << "size " << size;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(loaded.GetVersion(), 0u) << "size " << size;
    EXPECT_EQ(loaded.GetNumImages(), 0u);
    EXPECT_TRUE(loaded.GetFileNames().empty());
    EXPECT_TRUE(loaded.GetTracks().empty());
    EXPECT_EQ(loaded.GetMetadata(), nullptr);
    EXPECT_EQ(loaded.GetWCS(), nullptr);
    // The cleared sensitivity is -1, not 0; it is also what versions without a stored sensitivity
    // report.
    EXPECT_EQ(loaded.GetSensitivity(), -1);
  }
}

TEST_F(TrackFileTest, RefusesUnsafeNames) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // 255 bytes is the longest accepted name and 256 the first refused. Two dots are refused even in
  // the middle of a name, as are both kinds of slash and control characters. The name with a zero
  // byte is given its length of 9, since a plain literal would end at "fr".
  const Case cases[] = {
      {"frame_001.fit", true},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false},
      {"", false},
      {"../frame.fit", false},
      {"a..b.fit", false},
      {"sub/frame.fit", false},
      {"/etc/passwd", false},
      {"sub\\frame.fit", false},
      {std::string("fr\0me.fit", 9), false},
      {"frame\n.fit", false},
      {"frame\x1b.fit", false},
      {"frame\x7f.fit", false},
  };
  for (const Case& c : cases) {
    Bytes b;
    // Version 6012 has names but no checksum. Everything behind the name is present and valid, so
    // the name alone decides the result.
    b.U32(6012).U32(0).U32(1).U32(1).Name(c.name).U16(100).U16(70).I32(50).U32(0).U8(0);
    // Version 6012 stores 36 doubles: 8 linear values and 4 polynomials of 7 terms.
    for (int i = 0; i < 36; ++i) b.F64(0.0);
    b.F64(0).F64(0).U32(0).U32(0);
    TrackFile file;
    std::string error;
    EXPECT_EQ(file.LoadFromBytes(b.b, error, -1), c.accepted) << "name of " << c.name.size() << " bytes";
    if (!c.accepted) {
      EXPECT_EQ(error, "Track file holds an invalid image file name");
      EXPECT_TRUE(file.GetFileNames().empty());
    }
  }
}

TEST_F(TrackFileTest, CountsBeyondTheFileFailWithoutAllocating) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Every case claims more than its bytes can hold, such as 4294967295 names with 4 bytes left, so
  // a count has to be checked against the remaining bytes before memory is reserved for it. The
  // chained calls return a reference to a temporary, whose `b` is copied into the case before it
  // goes.
  std::vector<Case> cases;
  cases.push_back({"name count", Bytes().U32(6015).U32(0).U32(1).U32(0xFFFFFFFFu).U32(0).b});
  cases.push_back({"name length", Bytes().U32(6015).U32(0).U32(1).U32(1).U32(0xFFFFFFFFu).U32(0).b});
  Bytes tracks = Bytes().U32(6001).U32(0).U32(1).U16(1).U16(1).U32(0xFFFFFFFFu);
  // One complete 6001 record of 152 bytes follows, so reading the first track could succeed; the
  // failure must come from the count.
  tracks.Raw(Pattern(152, 1));
  cases.push_back({"track count", tracks.b});
  cases.push_back({"metadata flag", Bytes().U32(6004).U32(0).U32(1).U16(1).U16(1).U32(0).U8(7).b});
  for (const Case& c : cases) {
    TrackFile file;
    std::string error;
    EXPECT_FALSE(file.LoadFromBytes(c.bytes, error, -1)) << c.what;
    EXPECT_EQ(error, "Unable to read track file: it is truncated or damaged") << c.what;
  }
}

TEST_F(TrackFileTest, OpenFailuresHaveTheirTexts) {
  TrackFile file;
  std::string error;
  EXPECT_FALSE(file.Load(Path("missing.trk"), error, -1));
  EXPECT_EQ(error, "Unable to open file for reading");
  // Saving doesn't create missing folders; both kinds of save report the same text.
  EXPECT_FALSE(file.Save(Path("no/such/folder/t.trk"), error, {}));
  EXPECT_EQ(error, "Unable to open file for writing");
  EXPECT_FALSE(file.SaveFastTracks(Path("no/such/folder/f.trk"), error, {}));
  EXPECT_EQ(error, "Unable to open file for writing");
}

// Of four tracks only the second has a known object. The limit of 3 drops the last one, and
// renumbering counts over the whole list before it is split, so a track has the same number in all
// files: the unmatched file holds 0 and 2, not 0 and 1.
TEST_F(TrackFileTest, SplitRenumbersAndSeparatesMatchedTracks) {
  TrackFile file;
  FillSample(file, false, false);
  TrackList tracks;
  for (int i = 0; i < 4; ++i) {
    auto track = std::make_unique<IMG_TRACK>(PatternTrack(10 + i, i == 1 ? FakeKnown() : nullptr));
    // Numbers from 90 up can't be mistaken for new ones, which start at 0.
    track->trackNumber = 90 + i;
    tracks.push_back(std::move(track));
  }
  file.SetTracks(tracks);
  std::string error;
  ASSERT_TRUE(file.SaveSplit(Path("all.trk"), Path("known.trk"), Path("unknown.trk"), error, 3, true)) << error;
  struct Expect {
    const char* name;
    std::vector<int> numbers;
    std::vector<int> seeds;
  };
  const Expect expects[] = {{"all.trk", {0, 1, 2}, {10, 11, 12}},
                            {"known.trk", {1}, {11}},
                            {"unknown.trk", {0, 2}, {10, 12}}};
  for (const Expect& e : expects) {
    TrackFile loaded;
    ASSERT_TRUE(loaded.Load(Path(e.name), error, -1)) << e.name << ": " << error;
    ASSERT_EQ(loaded.GetTracks().size(), e.numbers.size()) << e.name;
    for (size_t i = 0; i < e.numbers.size(); ++i) {
      const IMG_TRACK& track = *loaded.GetTracks()[i];
      EXPECT_EQ(track.trackNumber, e.numbers[i]) << e.name;
      // The score comes from the seed and isn't touched by renumbering, so it shows which source
      // track a record came from.
      const IMG_TRACK source = PatternTrack(e.seeds[i], nullptr);
      EXPECT_EQ(track.score, source.score) << e.name;
    }
  }
  // Without renumbering the numbers stay; an empty path is not written.
  ASSERT_TRUE(file.SaveSplit(Path("all2.trk"), "", "", error, -1, false)) << error;
  TrackFile loaded;
  ASSERT_TRUE(loaded.Load(Path("all2.trk"), error, -1)) << error;
  ASSERT_EQ(loaded.GetTracks().size(), 4u);
  // With a limit of -1 the fourth track, left out of the first split, is written too and keeps 90
  // + 3 = 93.
  EXPECT_EQ(loaded.GetTracks()[3]->trackNumber, 93);
}

// A fast track counts as matched if it has a known object or a satellite number: track 0 has the
// first, track 2 the second and track 1 neither.
TEST_F(TrackFileTest, FastSplitMatchesKnownObjectsAndSatellites) {
  TrackFile file;
  FillSample(file, false, false);
  FastTrackList tracks;
  // The track only points to this array, so it must live until the split has been saved.
  char number[] = "25544";
  for (int i = 0; i < 3; ++i) {
    auto track = std::make_unique<FAST_TRACK>(PatternFastTrack(20 + i, false));
    // startX is stored in the file, so it identifies each track after loading, when the references
    // are gone.
    track->startX = i;
    if (i == 0) track->knownObject = FakeKnown();
    if (i == 2) track->satNumber = number;
    tracks.push_back(std::move(track));
  }
  // The list held by the file must keep the known object and satellite number, since the split
  // depends on them.
  file.SetFastTracks(tracks);
  std::string error;
  ASSERT_TRUE(file.SaveFastSplit(Path("all.trk"), Path("known.trk"), Path("unknown.trk"), error, -1)) << error;
  const std::pair<const char*, std::vector<int>> expects[] = {
      {"all.trk", {0, 1, 2}}, {"known.trk", {0, 2}}, {"unknown.trk", {1}}};
  for (const auto& [name, starts] : expects) {
    TrackFile loaded;
    ASSERT_TRUE(loaded.Load(Path(name), error, -1)) << name << ": " << error;
    ASSERT_EQ(loaded.GetFastTracks().size(), starts.size()) << name;
    for (size_t i = 0; i < starts.size(); ++i) {
      EXPECT_EQ(loaded.GetFastTracks()[i]->startX, starts[i]) << name;
      // The satellite number decides the split but isn't stored, so it is null even in the matched
      // file.
      EXPECT_EQ(loaded.GetFastTracks()[i]->satNumber, nullptr) << name;
    }
  }
}

// Changes the source after each set and expects the file's copy to keep the old values: 80 and 5
// stay although the source now says 1 and 6. A shared config pointer would fail here.
TEST(TrackFileMembers, CopiesAreDeep) {
  TRACKER_METADATA metadata;
  metadata.config = std::make_unique<TRACKER_CONFIG>(SampleConfig());
  metadata.trackCount = 5;
  TrackFile file;
  file.SetMetadata(&metadata);
  metadata.config->granularityPct = 1;
  metadata.trackCount = 6;
  ASSERT_NE(file.GetMetadata(), nullptr);
  ASSERT_NE(file.GetMetadata()->config, nullptr);
  EXPECT_NE(file.GetMetadata()->config.get(), metadata.config.get());
  EXPECT_EQ(file.GetMetadata()->config->granularityPct, 80);
  EXPECT_EQ(file.GetMetadata()->trackCount, 5);
  file.SetMetadata(nullptr);
  EXPECT_EQ(file.GetMetadata(), nullptr);

  FastTrackList fast;
  fast.push_back(std::make_unique<FAST_TRACK>(PatternFastTrack(7, true)));
  file.SetFastTracks(fast);
  ASSERT_EQ(file.GetFastTracks().size(), 1u);
  // Bytes 128 to 152, the known object and satellite fields, keep their pattern in this copy,
  // whereas a saved file holds zeros there.
  auto expected = Pattern(sizeof(FAST_TRACK), 7);
  Zero(expected, 0, 48);  // the candidate list and hit objects stay with the source
  EXPECT_EQ(BytesOf(file.GetFastTracks()[0].get(), sizeof(FAST_TRACK)), expected);
}

}  // namespace
