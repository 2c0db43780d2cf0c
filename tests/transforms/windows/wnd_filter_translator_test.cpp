// The filter translator window offscreen over the real main object: opened from the star-catalogue
// settings window, five rows on a fresh install, add, remove row 2, OK saving and applying the
// settings to the controller's translator, and Restore then Cancel leaving everything as it was.
#include "transforms/windows/wnd_filter_translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"
#include "controller/windows/settings_catalog_driver.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "transforms/filter_translator.h"

namespace windowtest {
namespace {

// Drives the filter translator window through the widgets a user would click. The helper opens the
// window, the tests edit its table, and the results are compared in three places: what the widgets
// show, what the settings file holds and what the controller's translator answers. Edits must stay
// in the window until OK, which is why the file and the translator are checked as well as the
// table.
class WndFilterTranslatorTest : public NorvexTest {
 protected:
  // The check box is clicked only when it is off, because a click toggles it and would switch off
  // one already on. The result is null when the settings window did not open, or when the name
  // finds no window or one of another type, so callers assert before using it.
  WndFilterTranslator* OpenFromCatalogSettings(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    WndSettingsCatalog* settings = OpenStarCatalogSettings(bar, core());
    if (!settings) return nullptr;
    if (!settings->tab1_ChkAutoMatch()->isChecked()) settings->tab1_ChkAutoMatch()->click();
    settings->tab1_BtnFilterTranslator()->click();
    Flush();
    return dynamic_cast<WndFilterTranslator*>(core().FindWindow("WndFilterTranslator"));
  }
  // QTableWidget returns a null item for a cell that was never filled, so this relies on the
  // window giving every cell an item, the row number included.
  static std::vector<std::vector<std::string>> TableRows(const WndFilterTranslator& wnd) {
    std::vector<std::vector<std::string>> rows;
    QTableWidget* table = wnd.tableTranslation();
    for (int r = 0; r < table->rowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < table->columnCount(); ++c) row.push_back(table->item(r, c)->text().toStdString());
      rows.push_back(row);
    }
    return rows;
  }
  static std::string SettingsPath() { return GetAppDataDir() + "/settings_filter_translator.dat"; }
};

using RowTexts = std::vector<std::vector<std::string>>;

// The steps build on each other: five default rows, two added and one removed leave the six rows
// that OK saves.
TEST_F(WndFilterTranslatorTest, FreshInstallAddRemoveAndOK) {
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndFilterTranslator* wnd = OpenFromCatalogSettings(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_filter_translator");
  EXPECT_EQ(wnd->txtKeywords()->text().toStdString(), "FILTER, FILTERS");
  EXPECT_EQ(TableRows(*wnd), (RowTexts{{"1", "U", "(U) Ultraviolet", "(U) Ultraviolet"},
                              {"2", "B", "(B) Blue", "(B) Blue"},
                              {"3", "V", "(V) Visual", "(V) Visual"},
                              {"4", "R", "(R) Red", "(R) Red"},
                              {"5", "I", "(I) Infrared", "(I) Infrared"}}));
  // Both counts are asserted because the pop-up indexes 5, 7 and 13 are used below.
  ASSERT_EQ(wnd->comboMagBand()->count(), 12);
  ASSERT_EQ(wnd->comboFilter()->count(), 14);
  EXPECT_EQ(wnd->comboFilter()->itemText(13).toStdString(), "(U) Ultraviolet");
  EXPECT_FALSE(wnd->btnRemoveSelected()->isEnabled());

  // Add with an empty value: the error, nothing added.
  wnd->btnAddEntry()->click();
  // Stops the test when no alert came, since reading element 0 of an empty list would be out of
  // bounds.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify a value for the filter keyword");
  EXPECT_EQ(wnd->tableTranslation()->rowCount(), 5);

  // Two entries: the first pop-up items, then Sloan r / (r) Sloan r.
  wnd->txtValue()->setText("Clear");
  wnd->btnAddEntry()->click();
  // A successful add empties the value box, so each entry has to type its own value.
  EXPECT_TRUE(wnd->txtValue()->text().isEmpty());
  wnd->txtValue()->setText("rp");
  wnd->comboMagBand()->setCurrentIndex(5);
  wnd->comboFilter()->setCurrentIndex(7);
  wnd->btnAddEntry()->click();
  // New rows go to the end, so index 5 shows number 6. The pop-ups were untouched for this entry,
  // which gives the first item of each.
  EXPECT_EQ(TableRows(*wnd)[5], (std::vector<std::string>{"6", "Clear", "(B) Blue", "(C) Clear/None"}));
  EXPECT_EQ(TableRows(*wnd)[6], (std::vector<std::string>{"7", "rp", "(r) Sloan r", "(r) Sloan r"}));

  // Remove row 2 (B): the rows renumber with their order kept.
  wnd->tableTranslation()->selectRow(1);
  // selectRow counts from 0, so index 1 is the row numbered 2. The button is enabled only once a
  // row is selected.
  EXPECT_TRUE(wnd->btnRemoveSelected()->isEnabled());
  wnd->btnRemoveSelected()->click();
  const RowTexts after = TableRows(*wnd);
  ASSERT_EQ(after.size(), 6u);
  std::vector<std::string> values;
  for (size_t i = 0; i < after.size(); ++i) {
    // The first column is a position and not an identity: V was number 3 and must now read 2.
    EXPECT_EQ(after[i][0], std::to_string(i + 1));
    values.push_back(after[i][1]);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"U", "V", "R", "I", "Clear", "rp"}));
  EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "nothing is saved before OK";

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "filter_translator.png").string());
  EXPECT_GT(grabbed.width(), 300);

  wnd->txtKeywords()->setText("FILTNAME, FILTER");
  wnd->btnOK()->click();
  Flush();
  // Closing may drop the window from the lookup or leave it there hidden, and both pass. The null
  // test comes first so that wnd is not touched once the lookup no longer finds it.
  EXPECT_EQ(core().FindWindow("WndFilterTranslator") == nullptr || !wnd->window()->isVisible(), true);
  SETTINGS_FILTER_TRANSLATOR stored;
  ASSERT_TRUE(LoadFilterTranslatorSettings(stored));
  EXPECT_STREQ(stored.keywords, "FILTNAME, FILTER");
  // With B gone, V has moved from slot 2 to slot 1 in the file too.
  EXPECT_STREQ(stored.mappings[1].value, "V");
  // Six rows fill slots 0 to 5, so slot 6 must be inactive.
  EXPECT_EQ(stored.mappings[6].active, 0);
  FilterTranslator* translator = core().GetFilterTranslator();
  ASSERT_NE(translator, nullptr);
  // The file keeps the keywords as typed; the translator splits them at the comma and drops the
  // space.
  EXPECT_EQ(translator->Keywords(), (std::vector<std::string>{"FILTNAME", "FILTER"}));
  // A value without a mapping gives -1, here because its row was removed.
  EXPECT_EQ(translator->TranslateToBand("B").filterBand, -1);
  // The bands are the pop-up indexes chosen for this row plus 100: 5 gives 105 and 7 gives 107.
  EXPECT_EQ(translator->TranslateToBand("rp").catalogBand, 105);
  EXPECT_EQ(translator->TranslateToBand("rp").filterBand, 107);
  EXPECT_EQ(alerts.Count(), 1u);
}

TEST_F(WndFilterTranslatorTest, RestoreThenCancelLeavesFileAndTranslation) {
  SETTINGS_FILTER_TRANSLATOR custom;
  InitFilterTranslatorSettings(custom);
  SetFilterKeywords(custom, "FILTNAME");
  // The two bands differ on purpose, so that the 102 expected at the end can only be the filter
  // band.
  AddFilterMapping(custom, "Johnson V", 101, 102);
  ASSERT_TRUE(SaveFilterTranslatorSettings(custom));
  const std::string bytes = testsupport::ReadBinaryFile(SettingsPath());
  // The file and the running translator are set separately, so that Cancel can be checked against
  // each of them.
  core().GetFilterTranslator()->ApplySettings(custom);

  QMenuBar bar;
  WndFilterTranslator* wnd = OpenFromCatalogSettings(bar);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtKeywords()->text().toStdString(), "FILTNAME");
  // Five defaults and the added mapping; Restore must bring this back to five.
  EXPECT_EQ(wnd->tableTranslation()->rowCount(), 6);
  wnd->btnRestore()->click();
  EXPECT_EQ(wnd->tableTranslation()->rowCount(), 5);
  EXPECT_EQ(wnd->txtKeywords()->text().toStdString(), "FILTER, FILTERS");
  wnd->btnCancel()->click();
  Flush();
  // Comparing bytes shows that neither Restore nor Cancel changed the stored content.
  EXPECT_EQ(testsupport::ReadBinaryFile(SettingsPath()), bytes);
  EXPECT_EQ(core().GetFilterTranslator()->Keywords(), std::vector<std::string>{"FILTNAME"});
  EXPECT_EQ(core().GetFilterTranslator()->TranslateToBand("Johnson V").filterBand, 102);
}

}  // namespace
}  // namespace windowtest
