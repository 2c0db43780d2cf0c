/*
 * Runs the path helpers over tables of input and expected text, with no file access. Most checks
 * compare a returned string, while RemovePathExtension edits its argument in place and so gets a
 * fresh copy for each row. A failing row prints its input, which identifies it within the loop.
 */
#include "core/path_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(PathUtils, SplitsPaths) {
  struct Case {
    const char* path;
    const char* directory;
    const char* filename;
    const char* extension;
  };
  // The extension is cut at the last dot of the whole path, even one in a folder name:
  // "/data/set.1/frame" gives "1/frame". A drive root keeps its separator, as a backslash.
  const Case cases[] = {
      {"m31.fits", "", "m31.fits", "fits"},
      {"/file.txt", "", "file.txt", "txt"},
      {"C:/x", "C:\\", "x", ""},
      {"/data/set.1/frame", "/data/set.1", "frame", "1/frame"},
      {"/data/a.tar.gz", "/data", "a.tar.gz", "gz"},
      {"dir\\sub\\img.fit", "dir\\sub", "img.fit", "fit"},
      {"/data/", "/data", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPathDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(GetPathFilename(c.path), c.filename) << c.path;
    EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
  }
}

TEST(PathUtils, ExtensionsOfTexts) {
  EXPECT_EQ(GetLastExtension("a.tar.gz"), "gz");
  EXPECT_EQ(GetLastExtension("name."), "");
  EXPECT_EQ(GetLastExtension("name"), "");
  EXPECT_EQ(StripLastExtension("a.tar.gz"), "a.tar");
  EXPECT_EQ(StripLastExtension("name"), "name");
  // Case is ignored, but a dot is required and the last extension decides, so "fits" and
  // "a.fits.gz" both fail.
  for (const char* fits : {"image.FTS", "a.fits", "b.Fit"}) EXPECT_TRUE(IsFitsExtension(fits)) << fits;
  for (const char* other : {"image.fz", "fits", "a.fits.gz", "a.fitsx"}) EXPECT_FALSE(IsFitsExtension(other)) << other;
}

TEST(PathUtils, RemovePathExtensionKeepsTheFolder) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/data/m31.fits", "/data/m31"}, {"m31.fits", "m31"},       {"/m31.fits", "/m31"},
      {"/data.d/m31", "/data.d/m31"},  {"/a/b.c.fits", "/a/b.c"}, {"noext", "noext"},
  };
  for (const auto& c : cases) {
    std::string path = c.in;
    RemovePathExtension(path);
    EXPECT_EQ(path, c.out) << c.in;
  }
}

// The cut starts at an underscore with exactly one character before the next underscore or the
// end, and takes all that follows: "M31_R_001" loses "_R_001", while "set_12" stays whole.
TEST(PathUtils, CutSingleCharSuffix) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"M31_R_001", "M31"}, {"set_1", "set"}, {"set_12", "set_12"}, {"set_", "set_"},
      {"a_bc_d", "a_bc"},   {"_x", ""},       {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutSingleCharSuffix(c.in), c.out) << c.in;
}

}  // namespace
