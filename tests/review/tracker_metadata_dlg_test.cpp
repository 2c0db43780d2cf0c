// The tracker metadata rows: absent, manual and adaptive metadata, and the search rate printed
// from doubles (0 s gives infinity; a large search passes the int range).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "review/tracker_metadata_dlg.h"
#include "tracking/tracker_metadata.h"

namespace {

// Keeps the rows' display order, so one comparison with a list of names checks spelling, order and
// count together.
std::vector<std::string> Fields(const CTrackerMetaDataDlg& dlg) {
  std::vector<std::string> fields;
  for (const auto& row : dlg.Rows()) fields.push_back(row.field);
  return fields;
}

// Returns the first match. The "<missing>" marker makes an absent row fail differently from a row
// with an empty value.
std::string ValueOf(const CTrackerMetaDataDlg& dlg, const std::string& field) {
  for (const auto& row : dlg.Rows()) {
    if (row.field == field) return row.value;
  }
  return "<missing>";
}

// Each call builds its own config, held by a unique_ptr, so a test can change it without affecting
// another. skipConfig 1 is shown as "Manual", 0 as "Adaptive"; a sensitivity of -1 is shown as
// "n/a". Fields not set here keep their defaults, which the "Version" check relies on.
TRACKER_METADATA Metadata(bool manual) {
  TRACKER_METADATA m;
  m.config = std::make_unique<TRACKER_CONFIG>();
  m.config->skipConfig = manual ? 1 : 0;
  m.motionVectorCount = 1000;
  m.imageCount = 25;
  m.width = 4096;
  m.height = 4096;
  m.elapsedSeconds = 90;
  m.threshold = 12;
  m.sensitivity = -1;
  m.minThreshold = 4;
  m.trackCount = 3;
  return m;
}

// Order matters: the manual rows must equal this list, and the adaptive rows must begin with it.
const std::vector<std::string> kMetadataFields = {
    "Has metadata",     "Version",     "Num vectors",   "Num images", "Img width", "Img height", "Time (sec)",
    "Vector-px/hr", "Static threshold", "Sensitivity", "Min threshold", "Num tracks", "Mode"};

TEST(TrackerMetaDataDlgTest, AbsentMetadataIsOneRow) {
  CTrackerMetaDataDlg dlg;
  dlg.Refresh(nullptr);
  ASSERT_EQ(dlg.Rows().size(), 1u);
  EXPECT_EQ(dlg.Rows()[0].field, "Has metadata");
  EXPECT_EQ(dlg.Rows()[0].value, "False");
}

TEST(TrackerMetaDataDlgTest, ManualShowsThirteenRowsAndLargeSearchesStayExact) {
  CTrackerMetaDataDlg dlg;
  const TRACKER_METADATA m = Metadata(true);
  // The product 1000 * 25 * 4096 * 4096 is about 4.19e11, beyond a 32-bit int; divided by 90 s =
  // 0.025 h it gives 1.67772e+13.
  dlg.Refresh(&m);
  EXPECT_EQ(Fields(dlg), kMetadataFields);
  EXPECT_EQ(ValueOf(dlg, "Mode"), "Manual");
  EXPECT_EQ(ValueOf(dlg, "Sensitivity"), "n/a");
  EXPECT_EQ(ValueOf(dlg, "Version"), "6015");
  // python3 -c 'print("%g" % (1000*25*4096*4096/(90/3600)))'
  EXPECT_EQ(ValueOf(dlg, "Vector-px/hr"), "1.67772e+13");

  TRACKER_METADATA instant = Metadata(true);
  instant.elapsedSeconds = 0;
  instant.sensitivity = 7;
  // Refreshing the same dialog must replace its rows: ValueOf takes the first match, so appended
  // rows would still show the old rate and "n/a".
  dlg.Refresh(&instant);
  EXPECT_EQ(ValueOf(dlg, "Vector-px/hr"), "inf");  // python3 -c 'print("%g" % float("inf"))'
  EXPECT_EQ(ValueOf(dlg, "Sensitivity"), "7");
}

TEST(TrackerMetaDataDlgTest, AdaptiveAddsTheSearchRowsAndTheirFlags) {
  CTrackerMetaDataDlg dlg;
  TRACKER_METADATA m = Metadata(false);
  m.config->rateStart = 12.5;
  m.config->minImageShift = 0.75;
  m.config->limitSpeed = 1;
  m.config->speedStart = 0.5;
  m.config->speedStop = 30;
  m.config->granularityPct = 67;
  m.config->multithreading = 1;
  m.config->threadCount = 8;
  dlg.Refresh(&m);
  // The eleven search rows follow the thirteen common ones, 24 in all.
  std::vector<std::string> expected = kMetadataFields;
  for (const char* f : {"Start", "Stop", "Step", "Limit Speed", "Speed Start", "Speed Stop", "Limit PA", "Granularity",
                        "Crop Edges", "Multithreading", "Num threads"}) {
    expected.push_back(f);
  }
  EXPECT_EQ(Fields(dlg), expected);
  EXPECT_EQ(ValueOf(dlg, "Mode"), "Adaptive");
  EXPECT_EQ(ValueOf(dlg, "Start"), "12.500000");
  EXPECT_EQ(ValueOf(dlg, "Step"), "0.750000");
  EXPECT_EQ(ValueOf(dlg, "Speed Stop"), "30.000000");
  // The config's flags for "Limit PA" and "Crop Edges" are not set above, so these two rows show
  // the defaults.
  EXPECT_EQ(ValueOf(dlg, "Limit PA"), "False");
  EXPECT_EQ(ValueOf(dlg, "Crop Edges"), "False");
  EXPECT_EQ(ValueOf(dlg, "Num threads"), "8");
}

}  // namespace
