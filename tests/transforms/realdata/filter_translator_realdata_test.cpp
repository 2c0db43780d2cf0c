// The filter values of the real FITS frames of the shared data folder, read through two keyword
// settings, against astropy's reading; and the band codes the defaults store on loaded images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "image/fits_header.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "transforms/filter_translator.h"

namespace {

// Collects the frames for the comparison. The extension test is case-sensitive, so a name ending
// in ".FIT" is passed over. Directory iteration has no fixed order, so the paths are sorted to
// keep the script's arguments and any failure output the same from run to run.
std::vector<std::string> SharedFitsFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "fits")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".fit" || ext == ".fits")) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Runs one Python process for the whole list. The result is keyed by the text before the first tab
// of a line, which must equal the path as passed, because the caller looks values up by it. Later
// tabs stay in the value and lines without a tab are dropped. A failed run is recorded but does
// not stop here, so the map may come back short.
std::map<std::string, std::string> AstropyValues(const std::string& keywords, const std::vector<std::string>& files) {
  std::vector<std::string> args = {keywords};
  args.insert(args.end(), files.begin(), files.end());
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "transforms" / "filter_values.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  std::map<std::string, std::string> values;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return values;
}

TEST(FilterTranslatorRealData, ValuesMatchAstropyForEveryFrame) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  const std::vector<std::string> files = SharedFitsFiles();
  // Without this floor an empty or half-filled data folder would let the loops below pass with
  // little or nothing compared.
  ASSERT_GE(files.size(), 40u);
  FilterTranslator translator;
  SETTINGS_FILTER_TRANSLATOR settings;
  InitFilterTranslatorSettings(settings);
  std::map<std::string, int> seen;
  const struct {
    const char* text;      // the keywords text of the settings
    const char* keywords;  // the same for the reference script
  } settingsCases[] = {{"FILTER, FILTERS", "FILTER,FILTERS"}, {"FILTNAME, FILTER", "FILTNAME,FILTER"}};
  for (const auto& c : settingsCases) {
    const std::string keywords = c.keywords;
    SetFilterKeywords(settings, c.text);
    // Changing the settings struct is not enough: the translator is given it again for each case,
    // after the keywords are set.
    translator.ApplySettings(settings);
    const std::map<std::string, std::string> expected = AstropyValues(keywords, files);
    // Must hold before the loop, since at() throws for a path the script did not report.
    ASSERT_EQ(expected.size(), files.size());
    for (const std::string& path : files) {
      auto header = std::make_unique<CFITSHeader>();
      ASSERT_TRUE(header->ReadFile(path, false)) << path;
      std::string keyword, value;
      const bool found = translator.ReadFilterValue(*header, &keyword, &value);
      EXPECT_EQ(value, expected.at(path)) << keywords << " " << path;
      // "---" doubles as the text for a frame without a usable keyword, so the return value and
      // the text have to agree.
      EXPECT_EQ(found, value != "---") << path;
      ++seen[value];
    }
  }
  // The values the frames hold: the Florence frame has no filter keyword.
  for (const char* value : {"Open", "VR", "B", "rp", "2 1", "48", "---"}) EXPECT_GT(seen[value], 0) << value;
}

TEST(FilterTranslatorRealData, TheDefaultsStoreTheBandsOnLoadedImages) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  FilterTranslator translator;
  SetFilterBandSource(&translator);
  const std::filesystem::path fits = testsupport::SharedDataDir() / "fits";
  // The first frame is expected to give two different codes, 100 and 101, so swapped getters would
  // show. The other four expect -1 from both.
  const struct {
    const char* file;
    int catalogBand, filterBand;
  } cases[] = {
      {"misc/feder_sip-wcs_100x50_int16.fit", 100, 101},
      {"misc/lco_fts_65803_Didymos_20240610_hotpants_diff_float32.fits", -1, -1},
      {"misc/saao1m_a8280271_int16_noWCS.fits", -1, -1},
      {"3122_Florence_20241127/3122_mpc_4.3_00001.fits", -1, -1},
      {"2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.00000015.fit", -1, -1},
  };
  for (const auto& c : cases) {
    // A new harness for each frame keeps the codes of one image from passing as those of the next.
    testsupport::ImageHarness h(1024, 1024);
    ASSERT_EQ(h.Load((fits / c.file).string()), IMG_LOAD_OK) << c.file;
    EXPECT_EQ(h.image().GetCatalogBand(), c.catalogBand) << c.file;
    EXPECT_EQ(h.image().GetFilterBand(), c.filterBand) << c.file;
  }
  // The translator is a local of this test, so it is unregistered before its lifetime ends.
  SetFilterBandSource(nullptr);
}

}  // namespace
