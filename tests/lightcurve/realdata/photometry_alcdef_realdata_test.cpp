// Photometry sets from the archive ALCDEF files in the shared data folder, and their data lines
// written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "lightcurve/alcdef_reader.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The DATA lines of a file, one list per block, without their line ends.
std::vector<std::vector<std::string>> DataLinesByBlock(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> blocks;
  for (std::string line : testsupport::ReadFileLines(path)) {
    // Without this, a source with CR LF line ends and a written file with plain LF would differ in
    // every line, and the comparison of the two would fail on the ends alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blocks are counted from their first metadata line, so DATA lines keep their grouping. One
    // that stands before any STARTMETADATA belongs to no block and is dropped by the check below.
    if (line == "STARTMETADATA") blocks.emplace_back();
    if (line.rfind("DATA=", 0) == 0 && !blocks.empty()) blocks.back().push_back(line);
  }
  return blocks;
}

// Member order matters here: the dialog is built from the host and the folder and is handed the
// address of the view, so it is declared last. It is then created after them and destroyed before
// them.
struct AlcdefRealHarness {
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox box;
  lctest::PhoDlgTestHost host;
  lctest::PhoDlgTestView view;
  std::unique_ptr<CPhotometryDlg> dlg;

  AlcdefRealHarness() : dlg(std::make_unique<CPhotometryDlg>(host, (dir / "auto.pho").string())) {
    dlg->SetView(&view);
  }
  std::vector<size_t> Counts() {
    std::vector<size_t> counts;
    for (const PhotometrySetPtr& set : dlg->Sets().Sets()) counts.push_back(set->entries.size());
    return counts;
  }
};

TEST(PhotometryAlcdefRealData, ErosSetsWriteBackTheirDataLinesUnchanged) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path source = testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt";
  AlcdefRealHarness h;
  ASSERT_TRUE(h.dlg->ImportAlcdef(source.string(), false));
  // Nine sets in file order, 215 points together. The same numbers serve below as the yardstick
  // for the exported file.
  EXPECT_EQ(h.Counts(), (std::vector<size_t>{29, 30, 29, 30, 6, 30, 2, 30, 29}));
  EXPECT_EQ(h.box.Count(), 0u);
  for (const PhotometrySetPtr& set : h.dlg->Sets().Sets()) {
    const std::string code(FixedText(set->metadata->mpcCode));
    EXPECT_TRUE(code == "V38" || code == "T03") << code;
    EXPECT_STREQ(set->metadata->magBand, "GG");
    EXPECT_STREQ(set->entries.front()->band, "GG");
  }
  EXPECT_DOUBLE_EQ(h.dlg->Sets().Sets()[0]->entries[0]->jd, 2458495.693115);

  // ExportAlcdef takes no path; the view's scripted answer supplies it, so it has to be set before
  // the call.
  h.view.panelPaths = {(h.dir / "eros_out.txt").string()};
  ASSERT_TRUE(h.dlg->ExportAlcdef());
  // Lines are compared as text, block by block, so a lost trailing zero, a dropped sign or two
  // merged blocks would fail even where the numbers are equal. Metadata lines take no part in
  // this.
  EXPECT_EQ(DataLinesByBlock(h.dir / "eros_out.txt"), DataLinesByBlock(source));
  AlcdefBlockList back;
  ASSERT_TRUE(ReadAlcdefFile((h.dir / "eros_out.txt").string(), &back));
  std::vector<size_t> counts;
  for (const auto& block : back) counts.push_back(block->points.size());
  EXPECT_EQ(counts, h.Counts());
  // Index 8 is the last of the nine blocks. at() throws if the file gave fewer.
  EXPECT_STREQ(back.at(8)->meta.mpcCode, h.dlg->Sets().Sets()[8]->metadata->mpcCode);
}

TEST(PhotometryAlcdefRealData, ZachiaSetsKeepTheirAnglesAndDatesWithoutAPosition) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path source = testsupport::SharedDataDir() / "alcdef/ALCDEF_999_Zachia_20170614_142554.txt";
  AlcdefRealHarness h;
  ASSERT_TRUE(h.dlg->ImportAlcdef(source.string(), false));
  EXPECT_EQ(h.Counts(), (std::vector<size_t>{35, 42, 37, 12}));
  EXPECT_EQ(h.box.Count(), 0u);  // OBJECTRA and OBJECTDEC are empty: nothing to ask
  // PHASE and PABL of the four blocks as the file gives them.
  const double phases[] = {13.54, 14.29, 14.66, 15.05};
  const double pabls[] = {323.5, 323.7, 323.8, 324.0};
  for (size_t i = 0; i < 4; ++i) {
    const PHOTOMETRY_SET& set = *h.dlg->Sets().Sets()[i];
    // The angles belong to the block, so each of its points must carry them: all 42 entries of set
    // 1 hold 14.29 and 323.7.
    for (const PhotometryEntryPtr& e : set.entries) {
      EXPECT_EQ(e->phaseValid, 1);
      EXPECT_DOUBLE_EQ(e->phaseAngle, phases[i]);
      EXPECT_EQ(e->pablValid, 1);
      EXPECT_DOUBLE_EQ(e->pabl, pabls[i]);
      EXPECT_EQ(e->ltcValid, 0);  // LTCAPP NONE: LTCDAYS is not used
      EXPECT_EQ(e->raDeg, 0);
      EXPECT_EQ(e->decDeg, 0);
    }
  }
  const PHOTOMETRY_ENTRY& first = *h.dlg->Sets().Sets()[0]->entries[0];
  EXPECT_DOUBLE_EQ(first.jd, 2451425.613960);
  EXPECT_DOUBLE_EQ(first.magMeasured, 13.192);

  h.view.panelPaths = {(h.dir / "zachia_out.txt").string()};
  ASSERT_TRUE(h.dlg->ExportAlcdef());
  const std::vector<std::vector<std::string>> written = DataLinesByBlock(h.dir / "zachia_out.txt");
  ASSERT_EQ(written.size(), 4u);
  ASSERT_FALSE(written[0].empty());
  // The date keeps six decimals, and the other two fields an explicit sign and three decimals:
  // 13.192 goes out as +13.192.
  EXPECT_EQ(written[0][0], "DATA=2451425.613960|+13.192|+0.008");
}

}  // namespace
