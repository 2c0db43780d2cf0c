/*
 * Pins down two rules that go by file names alone: which file of a group with the same folder and
 * stem stays in a batch, and which extensions count as raw or are taken from a folder.
 */
#include "image/image_file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stem ends before .fits.fz as a whole, so c.fits.fz and c.fits collide. The survivors come
// out in plain text order, which puts k10 before k2.
TEST(ImageFileList, DuplicateTwinsKeepThePlainFitsElseTheLaterPath) {
  struct Case {
    std::vector<std::string> batch;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {{"/d/a.fit", "/d/a.cr2"}, {"/d/a.fit"}},
      {{"/d/b.cr2", "/d/b.nef"}, {"/d/b.nef"}},
      {{"/d/c.fits.fz", "/d/c.fits"}, {"/d/c.fits"}},
      {{"/d/e.fts", "/d/e.fits.fz"}, {"/d/e.fts"}},
      {{"/d/f.cr2", "/d/f.fits.fz"}, {"/d/f.fits.fz"}},
      {{"/d/g.cr2", "/d/g.fit", "/d/g.fits.fz"}, {"/d/g.fit"}},
      // The FITS test is on the exact lower-case extension ("h.FIT" sorts first and loses); other
      // folders never collide.
      {{"/d/h.FIT", "/d/h.cr2"}, {"/d/h.cr2"}},
      {{"/x/i.fit", "/y/i.cr2"}, {"/x/i.fit", "/y/i.cr2"}},
      {{"/d/k2.fit", "/d/k1.fit", "/d/k10.fit"}, {"/d/k1.fit", "/d/k10.fit", "/d/k2.fit"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // The filter works in place; the copy keeps the input for the failure text.
    std::vector<std::string> batch = c.batch;
    FilterDuplicateFiles(batch);
    EXPECT_EQ(batch, c.kept) << c.batch.size() << " paths starting " << (c.batch.empty() ? "" : c.batch[0]);
  }
}

TEST(ImageFileList, RawExtensionsIgnoreCaseAndFolderAddsTakeImageFilesOnly) {
  for (const char* ext : {"cr2", "CR2", "Nef", "dng", "x3f", "3fr", "braw", "kdc"}) EXPECT_TRUE(IsRawExtension(ext)) << ext;
  for (const char* ext : {"fit", "fz", "jpg", "", "cr"}) EXPECT_FALSE(IsRawExtension(ext)) << ext;
  for (const char* path : {"/a/b.fits", "/a/b.FIT", "/a/b.fts", "/a/b.fits.fz", "/a/IMG_1.CR2", "/a/b.orf"}) {
    EXPECT_TRUE(IsAcceptedImageFile(path)) << path;
  }
  // "nef" is a raw extension that a folder add does not take.
  for (const char* path : {"/a/notes.txt", "/a/b.nef", "/a.fit/readme", "/a/b."}) EXPECT_FALSE(IsAcceptedImageFile(path)) << path;
}

}  // namespace
