// The output-folder settings file against hand-written bytes, and the output folders of the
// policy's worked examples.
#include "core/settings_img_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Version word 0x20001, policy 2, append 1, auto 0, custom folder "/work/res", then NULs to 4160.
std::string CurrentFileBytes() {
  // The version word and the policy are stored low byte first: 01 00 02 00 is 0x20001, and 02 00
  // 00 00 at offset 4 is policy 2. The two switches take one byte each at offsets 8 and 9, and the
  // folder text starts at offset 10 with no length in front of it.
  std::string bytes = {'\x01', '\x00', '\x02', '\x00', '\x02', '\x00', '\x00', '\x00', '\x01', '\x00'};
  bytes += "/work/res";
  // Four bytes of version and 4160 of record make 4164; the comparison in the round trip covers
  // the NUL tail too.
  bytes.resize(4 + 4160, '\0');
  return bytes;
}

TEST(ImgDirSettings, RoundTripsAgainstHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  SETTINGS_IMG_DIR s;
  // Every byte is cleared first, so that nothing indeterminate behind the folder's NUL can reach
  // the byte-for-byte comparison.
  std::memset(&s, 0, sizeof s);
  s.policy = IMG_DIR_CUSTOM;
  s.append = true;
  std::strcpy(s.customDir, "/work/res");
  ASSERT_TRUE(WriteImgDirSettings(s));
  EXPECT_EQ(ReadBinaryFile(appData.File(kImgDirSettingsFile)), CurrentFileBytes());

  std::string bytes = CurrentFileBytes();
  bytes.back() = 'x';  // an unterminated custom folder is cut at the record's end
  WriteBinaryFile(appData.File(kImgDirSettingsFile), bytes);
  SETTINGS_IMG_DIR read;
  ASSERT_TRUE(ReadImgDirSettings(&read));
  EXPECT_EQ(read.policy, IMG_DIR_CUSTOM);
  EXPECT_TRUE(read.append);
  EXPECT_FALSE(read.autoExpress);
  EXPECT_STREQ(read.customDir, "/work/res");
  // The NULs behind "/work/res" already end the text, so only this last byte shows that the reader
  // put its own terminator over the 'x'.
  EXPECT_EQ(read.customDir[sizeof read.customDir - 1], '\0');
}

TEST(ImgDirSettings, AnyNonZeroSwitchByteReadsAsOn) {
  testsupport::ScopedAppData appData;
  std::string bytes = CurrentFileBytes();
  // File offsets 8 and 9 are record offsets 4 and 5, because the version word comes first and is
  // not part of the struct.
  bytes[8] = '\x02';  // append
  bytes[9] = '\xFF';  // autoExpress
  WriteBinaryFile(appData.File(kImgDirSettingsFile), bytes);
  SETTINGS_IMG_DIR read;
  ASSERT_TRUE(ReadImgDirSettings(&read));
  // Compared as values: a bool holding 2 or 255 would fail these under the sanitizer build.
  EXPECT_EQ(read.append, true);
  EXPECT_EQ(read.autoExpress, true);
  // The raw bytes are read as well: they must be exactly 1, since 2 or 255 is no valid stored
  // value of a bool.
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&read)[4], 1);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&read)[5], 1);
}

TEST(ImgDirSettings, OlderLayoutKeepsPolicyAndSwitchesButNoFolder) {
  testsupport::ScopedAppData appData;
  // Version 0x1FFFF, policy 1, append 1, auto 1, then 58 bytes without meaning.
  std::string bytes = {'\xFF', '\xFF', '\x01', '\x00', '\x01', '\x00', '\x00', '\x00', '\x01', '\x01'};
  // The file is 68 bytes long: 4 of version, 4 of policy, 2 switches and these 58. None of the 'z'
  // may turn up in customDir.
  bytes += std::string(58, 'z');
  WriteBinaryFile(appData.File(kImgDirSettingsFile), bytes);
  SETTINGS_IMG_DIR read;
  ASSERT_TRUE(ReadImgDirSettings(&read));
  EXPECT_EQ(read.policy, IMG_DIR_INSIDE);
  EXPECT_TRUE(read.append);
  EXPECT_TRUE(read.autoExpress);
  EXPECT_STREQ(read.customDir, "");
}

TEST(ImgDirSettings, ForeignOrShortFilesLeaveTheDefaults) {
  testsupport::ScopedAppData appData;
  std::string foreign = CurrentFileBytes();
  foreign[0] = '\x02';
  // The foreign file has full length but version 0x20002; the second is cut inside the folder
  // text's NULs, the third inside the policy. The explicit length 5 is needed because the literal
  // holds a NUL after three bytes.
  const std::string cases[] = {foreign, CurrentFileBytes().substr(0, 100), std::string("\xFF\xFF\x01\x00\x01", 5)};
  for (const std::string& bytes : cases) {
    WriteBinaryFile(appData.File(kImgDirSettingsFile), bytes);
    SETTINGS_IMG_DIR read;
    // A pattern other than zero shows that a refused file still makes the reader clear the whole
    // record.
    std::memset(&read, 0x55, sizeof read);
    EXPECT_FALSE(ReadImgDirSettings(&read)) << bytes.size();
    const std::vector<char> zeros(sizeof read, 0);
    EXPECT_EQ(std::memcmp(&read, zeros.data(), sizeof read), 0) << bytes.size();
  }
}

// Builds a cleared record, so autoExpress stays off. The copy is not bounded: custom has to fit
// customDir with its NUL.
SETTINGS_IMG_DIR Policy(int32_t policy, bool append, const char* custom = "") {
  SETTINGS_IMG_DIR s;
  std::memset(&s, 0, sizeof s);
  s.policy = policy;
  s.append = append;
  std::strcpy(s.customDir, custom);
  return s;
}

TEST(ImgDirSettings, OutputFoldersOfThePolicies) {
  const struct {
    SETTINGS_IMG_DIR settings;
    const char* input;
    const char* suffix;
    const char* expected;
  } cases[] = {
      {Policy(IMG_DIR_ADJACENT, false), "/data/night1", "_a", "/data/night1_a"},
      {Policy(IMG_DIR_INSIDE, false), "/data/night1", "_a", "/data/night1/out_a"},
      {Policy(IMG_DIR_INSIDE, true), "/data/night1", "_a", "/data/night1/out4242_a"},
      {Policy(IMG_DIR_CUSTOM, false, "/work/res"), "/data/night1", "_a", "/work/res/night1_a"},
      {Policy(IMG_DIR_INSIDE, true), "/data/night1/out4242_c", "_a", "/data/night1/out4242_c_a"},
      // An input folder whose name begins with "out" gets the adjacent form.
      {Policy(IMG_DIR_INSIDE, false), "/data/OUT", "_c", "/data/OUT_c"},
      {Policy(IMG_DIR_INSIDE, true), "/data/output", "_c", "/data/output_c"},
      {Policy(IMG_DIR_CUSTOM, false, "/work/res"), "/data/night1/out", "_z", "/work/res/out_z"},
      // A custom policy without a folder never writes below the root.
      {Policy(IMG_DIR_CUSTOM, false, ""), "/data/night1", "_m", "/data/night1_m"},
  };
  for (const auto& c : cases) {
    // 4242 takes the place of the process number, so the expected paths are fixed. It enters the
    // name only with append on: "out" + "4242" + "_a".
    EXPECT_EQ(MakeOutputPathFor(c.settings, c.input, c.suffix, 4242), c.expected) << c.input << " " << c.suffix;
  }
}

TEST(ImgDirSettings, MakeOutputPathReadsTheFileAtEveryCall) {
  testsupport::ScopedAppData appData;
  // With no settings file written yet, the adjacent form applies.
  EXPECT_EQ(MakeOutputPath("/data/night1", "_d"), "/data/night1_d");
  ASSERT_TRUE(WriteImgDirSettings(Policy(IMG_DIR_INSIDE, true)));
  // The same arguments now give another folder, which a value kept from the first call would not.
  EXPECT_EQ(MakeOutputPath("/data/night1", "_d"), "/data/night1/out" + std::to_string(getpid()) + "_d");
}

TEST(ImgDirSettings, OutFolderNames) {
  const struct {
    const char* name;
    bool out;
  } cases[] = {{"out", true}, {"OUT", true}, {"Output_c", true}, {"out4242_a", true},
               {"ou", false}, {"night1", false}, {"", false}, {"my_out", false}};
  // The first three letters decide, in either case: "ou" is too short, and "my_out" has them in
  // the wrong place.
  for (const auto& c : cases) EXPECT_EQ(IsOutFolderName(c.name), c.out) << c.name;
}

}  // namespace
