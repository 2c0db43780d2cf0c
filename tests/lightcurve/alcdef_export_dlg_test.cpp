// The ALCDEF export form's checks: observer and comment limits, the observers' case rule, the
// longitude range, and what reaches the sets and the file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lightcurve/alcdef_export_dlg.h"
#include "lightcurve/alcdef_reader.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Runs the ALCDEF export form without a screen, on a photometry dialog holding two sets. This host
// hands that dialog to the form, and the harness loads the form from metadata with two observers,
// two comment lines and a western longitude. Tests edit the form's texts and observer list, then
// call OnOK, which either raises an alert and leaves the sets alone or copies the values to them.
// The last test follows an accepted form into the written file and reads it back.
class ExportFormHost : public LightcurveFormsHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override { return photometry; }
  CPhotometryDlg* ShowPhotometry() override { return photometry; }
  ObsCodesWindowHost* GetObsCodesWindowHost() override { return nullptr; }
  void ShowApplyTransformsWith(const std::string& path) override { transformsPaths.push_back(path); }
  std::vector<std::string> transformsPaths;
  CPhotometryDlg* photometry = nullptr;
};

// Member order matters: the photometry dialog is built from phoHost and appData, and the form from
// host, so these are declared first and destroyed last.
struct ExportFormHarness {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  lctest::PhoDlgTestHost phoHost;
  lctest::PhoDlgTestView view;
  std::unique_ptr<CPhotometryDlg> photometry =
      std::make_unique<CPhotometryDlg>(phoHost, appData.File("auto.pho"));
  ExportFormHost host;
  CALCDEFExportDlg form{host};

  ExportFormHarness() {
    photometry->SetView(&view);
    // The host starts with a null pointer, so it must be set before the form asks for the
    // photometry dialog.
    host.photometry = photometry.get();
    // Two sets show that the form's values reach more than the current one.
    for (int i = 0; i < 2; ++i) {
      photometry->AddNewSet();
      PHOTOMETRY_SET& set = *photometry->GetCurrentSet();
      set.hasMetadata = 1;
      set.metadata = std::make_unique<ALCDEF_METADATA>();
      std::strcpy(set.metadata->objectNumber, "433");
    }
    ALCDEF_METADATA meta{};
    // The second key is in lower case on purpose: both spellings must be stripped when the list is
    // loaded.
    std::strcpy(meta.observers, "OBSERVERS=A. One\r\nobservers=B. Two");
    std::strcpy(meta.comment, "COMMENT=first\r\nCOMMENT=second");
    std::strcpy(meta.mpcCode, "V38");
    // The form splits the sign from the number: -104.5 is shown as 104.5 with West set, and the
    // positive latitude leaves South off.
    meta.obsLongitude = -104.5;
    meta.obsLatitude = 30.25;
    form.LoadMetadata(meta);
  }
};

TEST(AlcdefExportDlgTest, LoadedObserversCommentsAndHemispheres) {
  ExportFormHarness h;
  EXPECT_EQ(h.form.Observers(), (std::vector<std::string>{"A. One", "B. Two"}));
  EXPECT_EQ(h.form.Texts().comments, "first\r\nsecond");
  EXPECT_EQ(h.form.Texts().lon, "104.500000");
  EXPECT_EQ(h.form.Texts().lat, "30.250000");
  EXPECT_TRUE(h.form.West());
  EXPECT_FALSE(h.form.South());
}

TEST(AlcdefExportDlgTest, ObserverNamesAndListLimits) {
  ExportFormHarness h;
  EXPECT_FALSE(h.form.AddObserver(""));
  EXPECT_EQ(h.box.LastAlert(), "Error: Please specify an observer.");
  // 240 characters is the longest name accepted; the next call tries one more.
  EXPECT_TRUE(h.form.AddObserver(std::string(240, 'n')));
  EXPECT_FALSE(h.form.AddObserver(std::string(241, 'n')));
  EXPECT_EQ(h.box.LastAlert(), "Error: Observer name exceeds 240 characters.");
  // Lines so far: "OBSERVERS=A. One" (16) + CR LF + "OBSERVERS=B. Two" (16) = 34; with the 240: 286.
  EXPECT_TRUE(h.form.AddObserver(std::string(240, 'o')));  // 286 + 240 < 1000; now 538
  EXPECT_TRUE(h.form.AddObserver(std::string(230, 'p')));  // 538 + 230 < 1000; now 538 + 2 + 10 + 230 = 780
  EXPECT_FALSE(h.form.AddObserver(std::string(220, 'q')));  // 780 + 220 = 1000
  EXPECT_EQ(h.box.LastAlert(), "Error: Too many observers.");
  // One character fewer fits: 780 + 219 = 999, below the limit of 1000. The list then has the two
  // loaded names and four added ones.
  EXPECT_TRUE(h.form.AddObserver(std::string(219, 'q')));
  EXPECT_EQ(h.form.Observers().size(), 6u);
  h.form.RemoveObserver(0);
  EXPECT_EQ(h.form.Observers().front(), "B. Two");
}

// One set of form inputs with the alert they should raise. Apart from the first, each case fails a
// single check or shows which of two comes first.
struct OkCase {
  const char* name;
  std::string lon, lat, comments, contactName;
  const char* alert;  // null: accepted
};

TEST(AlcdefExportDlgTest, OkChecksInOrder) {
  // The text of 2048 characters is also a line longer than 247, and the alert about the total
  // length shows that this check runs first. The 400 short lines pass both and fail only once a
  // key is added to each.
  const OkCase cases[] = {
      {"comment line of 247", "10", "20", "a\r\n" + std::string(247, 'c'), "X", nullptr},
      {"comment line of 248", "10", "20", std::string(248, 'c'), "X",
       "Error: One or more comment lines exceed 247 characters"},
      {"2048 characters", "10", "20", std::string(2048, 'c'), "X", "Error: Comments must be less than 2048 characters"},
      // 400 lines of 'c' and LF: 800 characters, 400 * 11 - 2 = 4398 when joined with keys.
      {"joined comments beyond the field", "10", "20", [] {
         std::string t;
         for (int i = 0; i < 400; ++i) t += "c\n";
         return t;
       }(), "X", "Error: The comment lines with their keys exceed 2303 characters"},
      {"contact name of 81", "10", "20", "", std::string(81, 'x'), "Error: 'Contact Name' must not exceed 80 characters"},
      {"empty longitude", "", "20", "", "X", "Error: 'Longitude' must be specified"},
      {"negative longitude", "-10", "20", "", "X",
       "Error: 'Longitude' must be a value between 0.000000 and 180.000000"},
      {"latitude beyond 90", "10", "90.5", "", "X", "Error: 'Latitude' must be a value between 0.000000 and 90.000000"},
  };
  for (const OkCase& c : cases) {
    // A new harness for each case keeps alerts and changed sets from one case out of the next.
    ExportFormHarness h;
    h.form.Texts().lon = c.lon;
    h.form.Texts().lat = c.lat;
    h.form.Texts().comments = c.comments;
    h.form.Texts().contactName = c.contactName;
    const bool closed = h.form.OnOK();
    EXPECT_EQ(closed, c.alert == nullptr) << c.name;
    EXPECT_EQ(h.box.LastAlert(), c.alert ? c.alert : "") << c.name;
    const ALCDEF_METADATA& first = *h.photometry->Sets().Sets()[0]->metadata;
    if (c.alert == nullptr) {
      // The typed 10 is stored as -10 because West is still set from the loaded metadata; the sign
      // comes from the hemisphere and not from the text.
      EXPECT_EQ(first.obsLongitude, -10.0) << c.name << ": west kept";
      EXPECT_STREQ(first.comment, ("COMMENT=a\r\nCOMMENT=" + std::string(247, 'c')).c_str()) << c.name;
    } else {
      // The harness gives the sets no comment, so an empty field here means that the refused form
      // wrote nothing.
      EXPECT_EQ(first.comment[0], '\0') << c.name << ": nothing reached the sets";
    }
  }
}

TEST(AlcdefExportDlgTest, NoObserversRefusedAndAcceptedFormReachesTheFile) {
  ExportFormHarness h;
  // Removed from the end, since taking out index 0 first would move the other observer down and
  // leave index 1 out of range.
  h.form.RemoveObserver(1);
  h.form.RemoveObserver(0);
  EXPECT_FALSE(h.form.OnOK());
  EXPECT_EQ(h.box.LastAlert(), "Error: Please specify at least one observer.");
  // The form can still be used after a refusal, so the same one is corrected and accepted below.
  ASSERT_TRUE(h.form.AddObserver("C. Three"));
  // The blank lines between the two texts must not become COMMENT lines of their own.
  h.form.Texts().comments = "one\r\n\r\n\r\ntwo";
  h.form.SetSouth(true);
  h.form.ToggleRevisedData();
  const std::string out = h.appData.File("out.txt");
  h.view.panelPaths = {out};
  EXPECT_TRUE(h.form.OnOK());
  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile(out, &blocks));
  // One block is written for each of the two sets, and both must carry the same form values.
  ASSERT_EQ(blocks.size(), 2u);
  for (const auto& block : blocks) {
    EXPECT_STREQ(block->meta.observers, "OBSERVERS=C. Three");
    EXPECT_STREQ(block->meta.comment, "COMMENT=one\r\nCOMMENT=two");
    EXPECT_DOUBLE_EQ(block->meta.obsLongitude, -104.5);
    // The loaded latitude 30.25 turns negative through SetSouth alone; its text was never edited.
    EXPECT_DOUBLE_EQ(block->meta.obsLatitude, -30.25);
    EXPECT_EQ(block->meta.revisedData, 1);
    EXPECT_STREQ(block->meta.mpcCode, "V38");
  }
}

}  // namespace
