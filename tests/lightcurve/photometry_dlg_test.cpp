// The photometry sets controller: new sets and points, the medians, split, move, sort, offsets and
// delete over its sets table, the metadata of a new set byte for byte, and the comparison-star and
// observation-download refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "image/ephemeris_result_file.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/findorb_client.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using PhoDlgTestHost = lctest::PhoDlgTestHost;
using PhoDlgTestView = lctest::PhoDlgTestView;

// 2023-11-14 22:13:20 UTC.
constexpr double kT0 = 1700000000.0;

// Fixture for the tests below. The members are built in the order written, so dir, host and view
// exist before dlg, which is given the path in dir, the host and the view. Keep dlg last: it works
// through the others and must not outlive them.
struct PhoDlgHarness {
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox box;
  PhoDlgTestHost host;
  PhoDlgTestView view;
  std::unique_ptr<CPhotometryDlg> dlg;

  PhoDlgHarness() : dlg(std::make_unique<CPhotometryDlg>(host, (dir / "auto.pho").string())) { dlg->SetView(&view); }
  // Destroys the controller while host, view and box are all still alive, whatever its destructor
  // may call on them.
  ~PhoDlgHarness() { dlg.reset(); }

  // A set of points at the Julian dates (magnitudes 10, 11, ...) appended to the list.
  PHOTOMETRY_SET* AddSet(const std::vector<double>& jds, const char* name = "") {
    // AddNewSet makes the new set the current one, which is why GetCurrentSet fetches exactly the
    // set just appended.
    dlg->AddNewSet();
    PHOTOMETRY_SET* set = dlg->GetCurrentSet();
    // At most size - 1 characters are copied and the last byte is left alone, so a name that fills
    // the field depends on that byte already being zero.
    std::strncpy(set->metadata->objectName, name, sizeof set->metadata->objectName - 1);
    for (size_t i = 0; i < jds.size(); ++i) {
      PhotometryEntryPtr entry = NewPhotometryEntry();
      entry->jd = jds[i];
      // Julian date 2440587.5 is 1970-01-01 00:00 UTC. For 2460000.1 this gives 19412.6 days x
      // 86400 = 1677248640 seconds, so both time fields name the same instant.
      entry->unixTime = (jds[i] - 2440587.5) * 86400.0;
      // The magnitude follows the order of insertion, not the date. Tests use this for known
      // medians: three points have 10, 11 and 12, with the median 11.
      entry->magMeasured = 10.0 + static_cast<double>(i);
      set->entries.push_back(std::move(entry));
    }
    return set;
  }
  // The sets as raw pointers in list order, so that tests can compare identity and order. The list
  // keeps ownership; a result taken before a split, merge or delete may point at sets that no
  // longer exist.
  std::vector<PHOTOMETRY_SET*> List() {
    std::vector<PHOTOMETRY_SET*> out;
    for (PhotometrySetPtr& set : dlg->Sets().Sets()) out.push_back(set.get());
    return out;
  }
  // Only stores zero-based row numbers in the test view. The controller is not told, so a test
  // that wants the reaction to a selection must call OnSelectionChanged itself.
  void Select(std::vector<int> rows) { view.selected = std::move(rows); }
};

// A pair of measurements with round numbers for the expectations below: frames 3 to 7, two stamps
// 120 s apart and 60.8 s exposures. The value initialisation leaves refStars null, so a test that
// needs stars attaches its own list.
OBSERVATION_ENTRY MakePhoDlgObservation() {
  OBSERVATION_ENTRY o{};
  std::strcpy(o.provID, "2001 AB");
  std::strcpy(o.raText, "12 00 00.00");
  std::strcpy(o.decText, "-05 30 00.0");
  o.ra = 180.0;
  o.dec = -5.5;
  o.mag = 15.25;
  o.rmsMag = 0.03;
  o.timeFirst = kT0;
  o.timeLast = kT0 + 120;
  o.exposureFirst = 60.8;
  o.exposureLast = 60.8;
  o.frameFirst = 3;
  o.frameLast = 7;
  o.bandCode = 101;
  o.filterBandCode = 100;
  return o;
}

TEST(PhotometryDlg, APointBeforeAnySetIsDroppedAndAPointKeepsItsOwnObservation) {
  PhoDlgHarness h;
  OBSERVATION_ENTRY o = MakePhoDlgObservation();
  CatalogStarList stars(2);
  stars[0].ra = 10;
  o.refStars = &stars;
  // There is no current set to receive the point. The call must neither create a set nor fail on
  // the null site.
  h.dlg->AddDataPoint(nullptr, "V", o);
  EXPECT_EQ(h.dlg->GetSetCount(), 0);
  EXPECT_EQ(h.dlg->GetCurrentSet(), nullptr);

  OBSERVATORY_INFO site{};
  site.date_obs_reference = 0;  // stamps mark the start of exposure
  h.dlg->AddNewSet();
  h.dlg->AddDataPoint(&site, "V", o);
  ASSERT_EQ(h.dlg->GetSetCount(), 1);
  const PHOTOMETRY_SET& set = *h.dlg->GetCurrentSet();
  EXPECT_EQ(set.number, 1);
  ASSERT_EQ(set.entries.size(), 1u);
  const PHOTOMETRY_ENTRY& e = *set.entries[0];
  // Mid-exposure of the pair: (t0 + 30.4 + t0 + 150.4) / 2 = 22:14:50.4.
  EXPECT_STREQ(e.dateText, "2023-11-14 22:14:50.4Z");
  EXPECT_NEAR(e.unixTime, kT0 + 90.4, 1e-4);
  EXPECT_NEAR(e.jd, 2440587.5 + (kT0 + 90.4) / 86400.0, 1e-8);
  // Both end frames count: 7 - 3 + 1 = 5. The total exposure is then 5 x 60.8 = 304 s.
  EXPECT_EQ(e.numCombined, 5);
  EXPECT_DOUBLE_EQ(e.expTotal, 5 * 60.8);
  EXPECT_DOUBLE_EQ(e.magMeasured, 15.25);
  EXPECT_DOUBLE_EQ(e.magUncertainty, 0.03);
  EXPECT_STREQ(e.band, "V");
  EXPECT_EQ(e.observationVersion, 0x20006);
  ASSERT_NE(e.observation, nullptr);
  ASSERT_NE(e.observation->refStars, nullptr);
  // The point must hold its own star list. Sharing the pointer would tie it to a local vector that
  // ends with this test.
  EXPECT_NE(e.observation->refStars, &stars);
  EXPECT_EQ(e.observation->refStars->size(), 2u);
  // stars is declared after o and so is destroyed first; clearing the pointer keeps o from
  // referring to a dead list when its own turn comes.
  o.refStars = nullptr;
}

TEST(PhotometryDlg, MediansAreTheUpperMiddleValueAndZeroWithoutPoints) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* four = h.AddSet({2460000.1, 2460000.2, 2460000.3, 2460000.4});
  // Deliberately unsorted. In order they are 12.0, 12.1, 12.3, 12.4, and index 4 / 2 = 2 gives
  // 12.3. The mean of the two middle values, 12.2, would fail the check.
  const double mags[] = {12.0, 12.4, 12.1, 12.3};
  for (size_t i = 0; i < 4; ++i) {
    four->entries[i]->magMeasured = mags[i];
    four->entries[i]->magAbsolute = mags[i] - 5;
  }
  PHOTOMETRY_SET* empty = h.AddSet({});
  // Starting from 9 shows that the refresh writes the zeros itself and does not merely leave an
  // untouched field.
  empty->medianMeasured = empty->medianAbsolute = 9;
  h.dlg->RefreshSets();
  EXPECT_DOUBLE_EQ(four->medianMeasured, 12.3);
  EXPECT_DOUBLE_EQ(four->medianAbsolute, 7.3);
  EXPECT_EQ(empty->medianMeasured, 0);
  EXPECT_EQ(empty->medianAbsolute, 0);
  EXPECT_STREQ(empty->metadata->objectRa, "---");
  // The table gets one row per set in list order, which is what lets a row number serve as an
  // index into the list.
  EXPECT_EQ(h.view.rows, h.List());
}

TEST(PhotometryDlg, SplitMakesOneSetPerJulianDayAtTheEndAndDropsEmptySets) {
  PhoDlgHarness h;
  const double d = 2460000;
  PHOTOMETRY_SET* kept = h.AddSet({d + 3.3}, "kept");
  // The day is the whole part of the Julian date, which changes at noon UT. d + 0.45 and d + 0.55
  // lie on either side of midnight, yet stay together because both have the whole part d; d + 1.2
  // starts a new set.
  h.AddSet({d + 0.45, d + 0.55, d + 1.2}, "split");
  h.AddSet({}, "empty");
  h.AddSet({d + 5.1, d + 5.2}, "oneday");
  h.dlg->RefreshSets();
  // Row 0 stays unselected, so it must keep its place and its identity, while the parts of the
  // other rows are appended behind it.
  h.Select({1, 2, 3});
  h.dlg->SplitSetsByJD();

  const std::vector<PHOTOMETRY_SET*> list = h.List();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], kept);
  EXPECT_EQ(h.dlg->GetCurrentSet(), kept);
  const struct {
    const char* name;
    std::vector<double> jds;
  } expected[] = {{"split", {d + 0.45, d + 0.55}}, {"split", {d + 1.2}}, {"oneday", {d + 5.1, d + 5.2}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PHOTOMETRY_SET& set = *list[i + 1];
    ASSERT_TRUE(set.metadata);
    EXPECT_STREQ(set.metadata->objectName, expected[i].name);
    // Numbers are one-based positions in the list, so the set at index i + 1 must carry i + 2
    // after the split.
    EXPECT_EQ(set.number, static_cast<int32_t>(i + 2));
    ASSERT_EQ(set.entries.size(), expected[i].jds.size());
    // Exact comparison is right here: the dates are carried over unchanged and not recalculated.
    for (size_t k = 0; k < set.entries.size(); ++k) EXPECT_EQ(set.entries[k]->jd, expected[i].jds[k]);
  }
}

TEST(PhotometryDlg, MovingWrapsRoundAtBothEndsAndKeepsTheSelection) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({}, "a");
  PHOTOMETRY_SET* b = h.AddSet({}, "b");
  PHOTOMETRY_SET* c = h.AddSet({}, "c");
  h.dlg->RefreshSets();
  h.Select({0});
  // True moves towards the start of the list. Row 0 has nothing above it, so it goes round to the
  // end, and the selection follows the set to row 2.
  h.dlg->MoveSelectedSets(true);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{b, c, a}));
  EXPECT_EQ(h.view.selected, (std::vector<int>{2}));
  // No new selection is made: this step depends on the view already holding row 2 from the move
  // before. False moves down, so the last row comes round to the front.
  h.dlg->MoveSelectedSets(false);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{a, b, c}));
  EXPECT_EQ(h.view.selected, (std::vector<int>{0}));
  h.Select({1});
  h.dlg->MoveSelectedSets(false);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{a, c, b}));
  // The numbers are given out again after a move, so b, now in the third place, has number 3 and
  // no longer its original 2.
  EXPECT_EQ(a->number, 1);
  EXPECT_EQ(b->number, 3);
}

TEST(PhotometryDlg, SortingTheSetsAtPositionsTwoAndFourLeavesTheOthersInPlace) {
  PhoDlgHarness h;
  const double d = 2460000.5;
  PHOTOMETRY_SET* s1 = h.AddSet({d + 9});
  PHOTOMETRY_SET* s2 = h.AddSet({d + 7});
  PHOTOMETRY_SET* s3 = h.AddSet({d + 1});
  PHOTOMETRY_SET* s4 = h.AddSet({d + 3});
  PHOTOMETRY_SET* s5 = h.AddSet({d + 0});
  h.dlg->RefreshSets();
  h.Select({1, 3});
  // Only the sets in rows 1 and 3 trade places. Their dates are d + 7 and d + 3, so ascending
  // order puts s4 in row 1 and s2 in row 3, though s5 is earlier than both.
  h.dlg->SortSelectedSetsByDate(false);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{s1, s4, s3, s2, s5}));
  // True sorts descending. Rows 1 and 3 are still selected, so the same two places are filled
  // again, now with the later set first.
  h.dlg->SortSelectedSetsByDate(true);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{s1, s2, s3, s4, s5}));
  // An empty selection means nothing to sort, not the whole list; sorting everything would bring
  // s5 to the front.
  h.Select({});
  h.dlg->SortSelectedSetsByDate(false);
  EXPECT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{s1, s2, s3, s4, s5}));
}

TEST(PhotometryDlg, AutoOffsetMovesFurtherSetsOntoTheFirstAndOneSetAloneKeepsItsOffset) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* first = h.AddSet({2460000.1, 2460000.2, 2460000.3});  // median 11
  PHOTOMETRY_SET* second = h.AddSet({2460001.1});                        // median 10
  first->magOffset = 0.5;
  second->magOffset = -0.25;
  h.dlg->RefreshSets();
  h.Select({1});
  // A single selected set has no other set to be matched to, so neither its offset nor its table
  // cell is touched.
  h.dlg->AutoMagOffset(false);
  EXPECT_EQ(second->magOffset, -0.25);
  EXPECT_TRUE(h.view.offsetCells.empty());

  h.Select({0, 1});
  h.dlg->AutoMagOffset(false);
  EXPECT_EQ(first->magOffset, 0.5);
  // The difference of the plain medians, 11 - 10 = 1.0. It replaces the old -0.25 and is not added
  // to it, and the 0.5 of the first set does not enter.
  EXPECT_DOUBLE_EQ(second->magOffset, 1.0);
  // Only the cell of the changed row is written. The first set is the reference, so row 0 gets no
  // text.
  EXPECT_EQ(h.view.offsetCells, (std::map<int, std::string>{{1, "1.00"}}));

  // A fixed offset has no reference set, so here the first selected row is changed like the
  // others.
  h.dlg->SetMagOffset(0);
  EXPECT_EQ(first->magOffset, 0);
  EXPECT_EQ(second->magOffset, 0);
  EXPECT_EQ(h.view.offsetCells, (std::map<int, std::string>{{0, "0.00"}, {1, "0.00"}}));
}

TEST(PhotometryDlg, MergingCopiesThePointsIntoTheFirstSelectedSet) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({2460000.3}, "a");
  PHOTOMETRY_SET* b = h.AddSet({2460000.1, 2460000.2}, "b");
  OBSERVATION_ENTRY o = MakePhoDlgObservation();
  // The observation goes on the point dated 2460000.1, which sorts to the front after the merge.
  // That is where the copied observation is looked for below.
  b->entries[0]->observation = NewObservationCopy(o);
  h.dlg->RefreshSets();
  h.Select({0, 1});
  h.dlg->MergeSelectedSets();
  ASSERT_EQ(h.List(), (std::vector<PHOTOMETRY_SET*>{a}));
  EXPECT_EQ(h.dlg->GetCurrentSet(), a);
  ASSERT_EQ(a->entries.size(), 3u);
  // Shown sorted by date, with the minutes since the first and the previous point.
  EXPECT_EQ(a->entries[0]->jd, 2460000.1);
  ASSERT_NE(a->entries[0]->observation, nullptr);
  EXPECT_STREQ(a->entries[0]->observation->provID, "2001 AB");
  // 0.2 day x 1440 = 288 minutes since the first point and 0.1 day = 144 since the previous one.
  // Doubles of this size are about 4.7e-10 day apart, or 6.7e-7 minutes, so exact equality cannot
  // be expected.
  EXPECT_NEAR(a->entries[2]->elapsedMin, 288.0, 1e-6);
  EXPECT_NEAR(a->entries[2]->deltaMin, 144.0, 1e-6);
  EXPECT_EQ(h.host.measurementRows.size(), 3u);
}

TEST(PhotometryDlg, DeletingEverySetLeavesNoCurrentSetAndAnEmptyMeasurementsTable) {
  PhoDlgHarness h;
  h.AddSet({2460000.1, 2460000.2});
  h.AddSet({2460001.1});
  h.dlg->RefreshSets();
  // Makes sure the table held something first; otherwise finding it empty after the delete would
  // prove nothing.
  ASSERT_FALSE(h.host.measurementRows.empty());
  h.dlg->SelectAll();
  h.dlg->DeleteSelectedSets();
  EXPECT_EQ(h.dlg->GetSetCount(), 0);
  EXPECT_EQ(h.dlg->GetCurrentSet(), nullptr);
  EXPECT_TRUE(h.host.measurementRows.empty());
  EXPECT_TRUE(h.view.rows.empty());
  EXPECT_TRUE(h.view.selected.empty());
  // Two sets are deleted, but the light curve is rebuilt once for the whole operation and not once
  // per set.
  EXPECT_EQ(h.host.lightcurveRebuilds, 1);
  EXPECT_EQ(h.box.Count(), 0u);
}

TEST(PhotometryDlg, SelectingARowShowsItsSetAndPointsAreFoundAndRemovedAcrossSets) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({2460000.2, 2460000.1}, "a");
  PHOTOMETRY_SET* b = h.AddSet({2460001.1}, "b");
  h.dlg->RefreshSets();
  // The set added last is the current one, so the single point of b is shown before any row is
  // selected.
  EXPECT_EQ(h.host.measurementRows.size(), 1u);
  h.Select({0});
  h.dlg->OnSelectionChanged();
  EXPECT_EQ(h.dlg->GetCurrentSet(), a);
  ASSERT_EQ(h.host.measurementRows.size(), 2u);
  // The points of a were added latest first. Showing the set puts them in date order, so the first
  // row is the earlier date.
  EXPECT_EQ(h.host.measurementRows[0]->jd, 2460000.1);

  PHOTOMETRY_ENTRY* moved = b->entries[0].get();
  EXPECT_EQ(h.dlg->FindSetOfEntry(moved), b);
  EXPECT_EQ(h.dlg->FindSetOfEntry(nullptr), nullptr);
  h.dlg->RemoveEntryFromSets(moved);
  EXPECT_TRUE(b->entries.empty());
  EXPECT_EQ(a->entries.size(), 2u);
}

TEST(PhotometryDlg, ASetHeaderCopiedFromASetWithoutMetadataHasNone) {
  PhotometrySetPtr source = CPhotometryDlg::CreateSet(4);
  source->magOffset = 0.7;
  std::strcpy(source->chartId, "X1");
  std::strcpy(source->metadata->objectName, "Eros");
  // Created with number 9 so that the 4 found afterwards can only come from the copied header.
  PhotometrySetPtr copy = CPhotometryDlg::CreateSet(9);
  CPhotometryDlg::CopySetHeader(*copy, *source);
  EXPECT_EQ(copy->number, 4);
  EXPECT_EQ(copy->magOffset, 0.7);
  EXPECT_STREQ(copy->chartId, "X1");
  ASSERT_TRUE(copy->metadata);
  // The metadata must be a separate record with equal content; with a shared one, editing either
  // set would change both.
  EXPECT_NE(copy->metadata.get(), source->metadata.get());
  EXPECT_STREQ(copy->metadata->objectName, "Eros");
  EXPECT_TRUE(copy->entries.empty());

  // The target still has metadata from the first copy. Copying from a set without any must take it
  // away and clear the flag too, not leave the old record standing.
  source->metadata.reset();
  source->hasMetadata = 0;
  CPhotometryDlg::CopySetHeader(*copy, *source);
  EXPECT_FALSE(copy->metadata);
  EXPECT_EQ(copy->hasMetadata, 0);
}

// The metadata record of a new set, as bytes at the offsets of the stored record.
class MetadataBytes {
 public:
  // Starts as zeros, so each byte that a test does not set is itself an expectation of zero,
  // including the rest of every text field.
  MetadataBytes() : bytes_(sizeof(ALCDEF_METADATA), 0) {}
  // Copies no terminator, since the zero fill supplies it. Nothing checks the range: the offset
  // plus the length must stay within the record.
  void Text(size_t at, const char* text) { std::memcpy(&bytes_[at], text, std::strlen(text)); }
  // Written in the machine's own byte order, as the record in memory has it. memcpy also works at
  // offsets that are not aligned for a double.
  void Double(size_t at, double value) { std::memcpy(&bytes_[at], &value, 8); }
  void Int(size_t at, int32_t value) { std::memcpy(&bytes_[at], &value, 4); }
  void Byte(size_t at, uint8_t value) { bytes_[at] = value; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

TEST(PhotometryDlg, InitSetMetadataFillsTheRecordFromSitePersonsAndFirstObservation) {
  PhoDlgHarness h;
  OBSERVATORY_INFO& q = h.host.observatory;
  std::strcpy(q.name, "Hill Top Observatory");
  std::strcpy(q.mpc_code, "W84");
  std::strcpy(q.telescope_focal_ratio, "f/2.2");
  std::strcpy(q.telescope_design, "Ritchey-Chretien reflector with field flattener and corrector");
  q.telescope_aperture = 0.36;
  q.latitude = 30.25;
  q.state_lat_north = 1;
  q.longitude = 110.5;
  q.state_lon_east = 1;
  OBS_PERSONS_INVOLVED& p = h.host.persons;
  std::strcpy(p.observers, "A. Smith, B. Jones");
  std::strcpy(p.submitter, "C. Doe");
  std::strcpy(p.email_alcdef, "lc@example.org");
  h.host.compHost.ShowCompStarsActive(true);
  h.host.compHost.dlg->chartId = "X12345AB";

  h.dlg->AddNewSet();
  // The point has to be added before InitSetMetadata, which takes the designation, band and
  // exposure from the set's first observation.
  h.dlg->AddDataPoint(&q, "V", MakePhoDlgObservation());
  PHOTOMETRY_SET* set = h.dlg->GetCurrentSet();
  // Fills the record with a value that is not expected anywhere, so a byte that InitSetMetadata
  // fails to write shows up as a difference.
  std::memset(set->metadata.get(), 0x5A, sizeof(ALCDEF_METADATA));
  h.dlg->InitSetMetadata(set);
  EXPECT_EQ(h.box.Count(), 0u) << h.box.LastAlert();

  MetadataBytes m;
  m.Text(0, "OBSERVERS=A. Smith, B. Jones");
  m.Text(1280, "COMMENT=None");
  m.Text(3654, "[lc@example.org]");
  m.Text(3814, "C. Doe");
  m.Text(3914, "Hill Top Observatory");
  m.Text(4014, "0");
  m.Text(4064, "2001 AB");
  m.Text(4214, "CCD");
  // Aperture, focal ratio and design joined by blanks, then cut. The next text starts 50 bytes
  // further on, which leaves room for 49 characters and the terminator.
  m.Text(4264, "0.36-m f/2.2 Ritchey-Chretien reflector with fiel");  // 49 characters
  m.Text(4314, "2001 AB");
  m.Text(4364, "W84");
  m.Text(4464, "V");
  m.Text(4474, "C");
  m.Text(4484, "J2000.0");
  m.Text(4504, "NONE");
  // With its flag at 1 the observatory's positive angle is stored negative: 30.25 becomes -30.25
  // and, below, 110.5 becomes -110.5.
  m.Double(4880, -30.25);
  m.Double(4888, -110.5);
  m.Byte(4953, 1);  // ALLOWSHARING
  m.Byte(4955, 1);  // SUBMITPDS
  m.Int(5004, 1);   // STANDARD internal
  // The 60.8 s exposure is cut to whole seconds; rounding would give 61.
  m.Int(5008, 60);  // EXPOSURE
  m.Int(5012, 1);   // EXPJD mid
  std::vector<uint8_t> actual(sizeof(ALCDEF_METADATA));
  std::memcpy(actual.data(), set->metadata.get(), actual.size());
  // Compares byte by byte and goes on after a difference, so one run names every offset that is
  // wrong.
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != m.Bytes()[i]) ADD_FAILURE() << "byte " << i << ": " << int(actual[i]) << " != " << int(m.Bytes()[i]);
  }
  EXPECT_EQ(set->hasMetadata, 1);
  EXPECT_STREQ(set->chartId, "X12345AB");
}

TEST(PhotometryDlg, InitSetMetadataWithoutObservatoryLeavesAClearedBlockAfterItsMessage) {
  PhoDlgHarness h;
  h.host.hasObservatory = false;
  h.dlg->AddNewSet();
  h.dlg->AddDataPoint(nullptr, "V", MakePhoDlgObservation());
  PHOTOMETRY_SET* set = h.dlg->GetCurrentSet();
  // Text from before the call must be gone as well: the record is cleared even though the call
  // ends with an error message.
  std::strcpy(set->metadata->objectName, "old");
  h.dlg->InitSetMetadata(set);
  ASSERT_EQ(h.box.Count(), 1u);
  EXPECT_EQ(h.box.LastAlert(), "Error: No observatory defined.  Please add one in Settings->Observatory.");
  EXPECT_EQ(h.box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  const ALCDEF_METADATA cleared{};
  EXPECT_EQ(std::memcmp(set->metadata.get(), &cleared, sizeof cleared), 0);
}

TEST(PhotometryDlg, LoadCompStarsRefusesEachMissingPieceAndReplacesTheActiveList) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* noPoints = h.AddSet({});
  PHOTOMETRY_SET* noObservation = h.AddSet({2460000.1});
  PHOTOMETRY_SET* noStars = h.AddSet({2460000.1});
  PHOTOMETRY_SET* good = h.AddSet({2460000.1});
  OBSERVATION_ENTRY o = MakePhoDlgObservation();
  noStars->entries[0]->observation = NewObservationCopy(o);
  CatalogStarList stars(3);
  for (size_t i = 0; i < stars.size(); ++i) stars[i].ra = 100.0 + static_cast<double>(i);
  o.refStars = &stars;
  // NewObservationCopy is given the local list, and the pointer in o is then cleared, so from here
  // on the set depends on neither o nor stars.
  good->entries[0]->observation = NewObservationCopy(o);
  o.refStars = nullptr;
  std::strcpy(good->chartId, "X99");
  h.dlg->RefreshSets();
  (void)noPoints;
  (void)noObservation;

  // Each row gets one step further than the one before: no selection, a set without points, a
  // point without observation, an observation without stars.
  const struct {
    std::vector<int> rows;
    const char* message;
  } refusals[] = {
      {{}, "Error: No selection."},
      {{0}, "Error: There are no user-created data points in this photometry set."},
      {{1}, "Error: No user-defined observations found for this photometry set."},
      {{2}, "Error: No comp stars were defined for this photometry set."},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.message);
    h.Select(c.rows);
    const size_t before = h.box.Count();
    h.dlg->LoadCompStars();
    ASSERT_EQ(h.box.Count(), before + 1);
    EXPECT_EQ(h.box.LastAlert(), c.message);
  }
  // None of the refusals may open the comparison star window or replace its list on the way.
  EXPECT_EQ(h.host.compHost.dlg, nullptr);

  h.Select({3});
  h.dlg->LoadCompStars();
  ASSERT_NE(h.host.compHost.dlg, nullptr);
  EXPECT_EQ(h.host.compHost.dlg->GetCount(), 3u);
  EXPECT_EQ(h.host.compHost.dlg->chartId, "X99");

  // A row whose set was deleted since the table was built.
  h.Select({3});
  h.dlg->DeleteSelectedSets();
  // Three sets are left, in rows 0 to 2, so row 3 no longer stands for a set and must be refused,
  // not looked up.
  h.Select({3});
  h.dlg->LoadCompStars();
  EXPECT_EQ(h.box.LastAlert(), "Error: Invalidate photometry set.");
}

TEST(PhotometryDlg, DownloadTakesTheNumberUnlessZeroElseTheDesignation) {
  const struct {
    const char* number;
    const char* desig;
    const char* object;
  } cases[] = {{"433", "1898 DQ", "433"}, {"0", "2001 AB", "2001 AB"}, {"", "2001 AB", "2001 AB"}, {"0", "", ""}, {"", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.desig);
    // A fresh set for each case, so no text carries over. The lines below rely on a
    // default-constructed set bringing its own metadata record.
    PHOTOMETRY_SET set;
    std::strcpy(set.metadata->objectNumber, c.number);
    std::strcpy(set.metadata->mpcDesig, c.desig);
    EXPECT_EQ(CPhotometryDlg::ObservationDownloadObject(set), c.object);
  }
}

TEST(PhotometryDlg, AFailedObservationDownloadIsReportedAndASuccessShown) {
  PhoDlgHarness h;
  h.dlg->HandleMessage(MSG_OBS_DOWNLOADED, 0, 0);
  EXPECT_EQ(h.box.LastAlert(), "Error: Download failed.");
  EXPECT_TRUE(h.host.shownDownloads.empty());
  h.dlg->HandleMessage(MSG_OBS_DOWNLOADED, 1, 0);
  // The count is still 1 from the failure above: a success adds no message.
  EXPECT_EQ(h.box.Count(), 1u);
  EXPECT_EQ(h.host.shownDownloads, (std::vector<int64_t>{0}));
}

// The orbit service's answer for the photometry sets, written by hand where the program reads it:
// records whose distance from Earth is 1 + k / 10 AU.
void WritePhoDlgAnswer(size_t records) {
  std::vector<ephemerisbytes::Record> lines(records);
  // Record k can be recognised by its distance: 1.0, 1.1, 1.2, 1.3. A test can therefore tell
  // which record reached which point.
  for (size_t k = 0; k < records; ++k) lines[k].delta = 1.0 + 0.1 * static_cast<double>(k);
  const auto block = ephemerisbytes::BlockBytes(lines);
  const auto bytes = ephemerisbytes::FileBytes(200, 1, static_cast<uint32_t>(block.size()), {block});
  const std::string path = GetOnlineFindOrbResultPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  testsupport::WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST(PhotometryDlg, TheEphemerisAnswerGoesToThePointsOfTheSetsSelectedWhenAsked) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({2460000.1, 2460000.2, 2460000.3});
  PHOTOMETRY_SET* b = h.AddSet({2460001.1, 2460001.2});
  PHOTOMETRY_SET* c = h.AddSet({2460002.1});
  std::strcpy(a->metadata->mpcCode, "G96");
  h.dlg->RefreshSets();
  h.Select({0, 2});
  EPHEMERIS_JOB job;
  // Builds one request per selected set, in list order, and marks those sets. The marks are what
  // remains to match the answer to its sets when it arrives.
  h.dlg->FillEphemerisRequests(job);
  ASSERT_EQ(job.requests.size(), 2u);
  EXPECT_STREQ(job.requests[0].site.mpcCode, "G96");
  EXPECT_EQ(job.requests[0].jds, (std::vector<double>{2460000.1, 2460000.2, 2460000.3}));
  EXPECT_EQ(job.requests[1].jds, (std::vector<double>{2460002.1}));
  EXPECT_EQ(a->mark, 1);
  EXPECT_EQ(b->mark, 0);
  EXPECT_EQ(c->mark, 1);
  h.dlg->SetSelectedSetsObject("1036", "Ganymed");
  for (const PHOTOMETRY_SET* set : {a, c}) {
    EXPECT_STREQ(set->metadata->objectNumber, "1036");
    EXPECT_STREQ(set->metadata->objectName, "Ganymed");
  }
  EXPECT_STREQ(b->metadata->objectNumber, "");

  // The user selects another set while the orbit service works.
  h.Select({1});
  // Four records for the 3 points of a and the 1 of c, handed out in the order of the requests.
  // Row 1 is selected by now, but b must receive none.
  WritePhoDlgAnswer(4);
  h.dlg->HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(a->entries[k]->distEarth, 1.0 + 0.1 * static_cast<double>(k));
    EXPECT_EQ(a->entries[k]->ltcValid, 1);
  }
  // The first three records went to a, so c gets the fourth: 1 + 3 / 10 = 1.3 AU.
  EXPECT_DOUBLE_EQ(c->entries[0]->distEarth, 1.3);
  // Light takes 499 s per AU, so 1.3 AU is 648.7 s or about 0.0075 day, taken off the observed
  // time.
  EXPECT_NEAR(c->entries[0]->jdLtc, 2460002.1 - 499 * 1.3 / 86400, 1e-9);
  for (const auto& e : b->entries) EXPECT_EQ(e->ltcValid, 0);
  // The window shows the set selected now, and says it is ready.
  EXPECT_EQ(h.host.measurementRows, (std::vector<PHOTOMETRY_ENTRY*>{b->entries[0].get(), b->entries[1].get()}));
  EXPECT_EQ(h.host.progress, "Ready");
  EXPECT_EQ(h.box.Count(), 0u);

  // "Reset object data" clears the selected set's points only and shows them.
  h.Select({0});
  // Works on the present selection and not on the marks of the request, so c keeps its values
  // although it was part of that request.
  h.dlg->ResetObjectData();
  for (const auto& e : a->entries) {
    EXPECT_EQ(e->ltcValid, 0);
    EXPECT_EQ(e->distEarth, 0);
  }
  EXPECT_EQ(c->entries[0]->ltcValid, 1);
  EXPECT_EQ(h.host.measurementRows.size(), 3u);
  EXPECT_EQ(h.view.selected, (std::vector<int>{0}));
  // Without a selection nothing is reset.
  h.Select({});
  h.dlg->ResetObjectData();
  EXPECT_EQ(c->entries[0]->ltcValid, 1);
}

TEST(PhotometryDlg, AMissingEphemerisAnswerIsReportedAndTheWindowStillRefreshes) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({2460000.1});
  h.dlg->RefreshSets();
  h.Select({0});
  std::vector<EPHEMERIS_REQUEST> requests;
  // Asking first leaves a waiting for an answer, so the failure is tested on a set that would
  // otherwise have been filled.
  h.dlg->GetEphemerisRequests(&requests);
  // Removes an answer that may be lying there; a readable file would be applied and the error
  // never reached. A file that does not exist is no error for remove.
  std::filesystem::remove(GetOnlineFindOrbResultPath());
  h.dlg->HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
  EXPECT_EQ(h.box.LastAlert(), "Error: Unable to open ephemeris file for reading.");
  EXPECT_EQ(a->entries[0]->ltcValid, 0);
  // The progress text must return to its idle state after a failure too, or the window would seem
  // to be still waiting.
  EXPECT_EQ(h.host.progress, "Ready");
}

TEST(PhotometryDlg, LightCurvePointsAndReducedMagnitudesFollowTheTableSelectionAndTheWindowsSlope) {
  PhoDlgHarness h;
  PHOTOMETRY_SET* a = h.AddSet({2460000.1}, "Ganymed");
  PHOTOMETRY_SET* b = h.AddSet({2460001.1, 2460001.2}, "Eros");
  std::strcpy(b->metadata->objectNumber, "433");
  for (PHOTOMETRY_SET* set : {a, b}) {
    for (auto& e : set->entries) {
      PhotometryObjectValues v;
      v.distEarth = 1.0;
      v.distSun = 2.0;
      v.phaseAngle = 20.0;
      // Both sets get the same distances and phase angle, so any later difference between them
      // comes from the selection and not from the data.
      h.dlg->ObjectData().ApplyObjectValues(*e, v);
    }
  }
  h.dlg->RefreshSets();
  h.Select({1});
  PHOTOMETRY_PARAM param;
  LcPointList points;
  h.dlg->BuildLightcurvePoints(&points, nullptr, param);
  ASSERT_EQ(points.size(), 2u);
  for (const LC_POINT& p : points) EXPECT_EQ(p.set, b);
  // Building the points marks the plotted sets, and a, which is not selected, must stay unmarked.
  EXPECT_EQ(a->mark, 0);
  std::string label;
  ASSERT_TRUE(h.dlg->GetObjectLabel(param, &label));
  EXPECT_EQ(label, "433 Eros");
  EXPECT_TRUE(h.dlg->AllSetsHaveLtc(param));

  // A new slope in the window's settings reaches the plotted sets' reduced magnitudes only.
  const double before = b->entries[0]->magAbsolute;
  const double aBefore = a->entries[0]->magAbsolute;
  h.dlg->Sets().GetSettings().gSlope = 0.5;
  // A larger slope means a smaller correction for the 20 degree phase angle, so the reduced
  // magnitude of b must come out numerically higher. a has the same phase angle but is not plotted
  // and keeps its value exactly.
  h.dlg->RecomputeReducedMagnitudes(param);
  EXPECT_GT(b->entries[0]->magAbsolute, before);
  EXPECT_EQ(b->entries[0]->magAbsoluteValid, 1);
  EXPECT_EQ(a->entries[0]->magAbsolute, aBefore);
}

}  // namespace
