// The FITS header editor on copies of a real difference image with long CONTINUE strings and a
// binary table extension: astropy reads each edit and nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "image/fits_header_dlg.h"
#include "support/header_editor_run.h"
#include "support/test_paths.h"

namespace {

using Action = FITSHeaderAction;
using Kind = FITSHeaderValueKind;
using Step = testsupport::HeaderEditStep;

std::filesystem::path DidymosDifference() {
  return testsupport::SharedDataDir() / "fits" / "misc" / "lco_fts_65803_Didymos_20240610_hotpants_diff_float32.fits";
}

TEST(FITSHeaderEditorRealData, EditsOfADifferenceImageKeepEveryOtherCardAndTheData) {
  NORVEX_REQUIRE_SHARED_DATA();
  // astropy counts a long string with its CONTINUE cards as one card: 438 in the image, 41 in the
  // table; FILTER is card 52 of the image and missing from the table; DIFFCMD (card 428) is a long
  // string on CONTINUE cards.
  const testsupport::HeaderEditCase cases[] = {
      {"COMMENT added twice gives two cards",
       {Step{Action::kAdd, Kind::kRaw, "COMMENT", "  checked by hand"}, Step{Action::kAdd, Kind::kRaw, "COMMENT", "  twice"}},
       {{0, 438, false}, {0, 439, false}, {1, 41, false}, {1, 42, false}},
       {{{0, 438, false}, "COMMENT   checked by hand"}, {{1, 42, false}, "COMMENT   twice"}}},
      {"OBSERVER added twice keeps one card with the second value",
       {Step{Action::kAdd, Kind::kString, "OBSERVER", "A. Observer"}, Step{Action::kAdd, Kind::kString, "OBSERVER", "B"}},
       {{0, 438, false}, {1, 41, false}},
       {{{0, 438, false}, "OBSERVER= 'B'"}, {{1, 41, false}, "OBSERVER= 'B'"}}},
      {"Update of FILTER, which the table lacks",
       {Step{Action::kUpdate, Kind::kString, "FILTER", "gp"}},
       {{0, 52, true}},
       {{{0, 52, true}, "FILTER  = 'gp'"}}},
      {"Update of a long string leaves none of its old CONTINUE cards",
       {Step{Action::kUpdate, Kind::kString, "DIFFCMD", "hotpants"}},
       {{0, 428, true}},
       {{{0, 428, true}, "DIFFCMD = 'hotpants'"}}},
  };
  for (const auto& c : cases) testsupport::ExpectHeaderEditCase(DidymosDifference(), c);
}

}  // namespace
