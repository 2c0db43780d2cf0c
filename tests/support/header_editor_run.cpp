// Driving the header editor's logic in tests.
#include "support/header_editor_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "image/img_mgr_entry.h"
#include "platform/main_thread.h"
#include "support/test_paths.h"

namespace testsupport {

// The list is filled before OnInitDialog, so the editor finds the files already there when it
// initialises.
HeaderEditorRun::HeaderEditorRun(const std::vector<std::string>& paths) {
  platform::MarkMainThread();
  for (const std::string& path : paths) {
    auto entry = std::make_unique<IMG_MGR_ENTRY>();
    entry->path = path;
    list_.AddEntry(std::move(entry));
  }
  dlg_.OnInitDialog();
}

// The choices and inputs must be set before the job starts. The result tells only that the job
// ended, not that the edit worked; the editor's status text has to be checked for that.
bool HeaderEditorRun::ApplyToAll(FITSHeaderAction action, FITSHeaderValueKind kind, const std::string& keyword,
                                 const std::string& value, const std::string& comment) {
  dlg_.SetAction(action);
  dlg_.SetValueKind(kind);
  dlg_.SetInputs(keyword, value, comment);
  dlg_.ApplyToAll();
  return WaitIdle();
}

bool HeaderEditorRun::WaitIdle() {
  return platform::DefaultPlainLoop().RunUntil([this] { return !dlg_.IsBusy(); }, 60);
}

std::filesystem::path WritableCopy(const std::filesystem::path& original, const std::filesystem::path& dir,
                                   const std::string& name) {
  const std::filesystem::path copy = dir / name;
  std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
  // A copy can take over a read-only mode from its original, which would stop the editor from
  // writing to it.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return copy;
}

// Takes astropy's parse and fitsverify's count before the edit, applies the steps, then takes both
// again and compares. A failed ASSERT leaves only this function, so the calling test carries on.
void ExpectHeaderEditCase(const std::filesystem::path& original, const HeaderEditCase& edit) {
  SCOPED_TRACE(edit.name);
  TempDir dir;
  const std::filesystem::path copy = WritableCopy(original, dir.path(), "edited.fits");
  const auto before = AstropyUnitImages(copy);
  const auto errorsBefore = FitsverifyErrorCount(copy.string());
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(errorsBefore.has_value());

  HeaderEditorRun run({copy.string()});
  // One editor runs all the steps, and each waits for its job to end, so a later step works on the
  // result of the earlier ones.
  for (const HeaderEditStep& step : edit.steps) {
    ASSERT_TRUE(run.ApplyToAll(step.action, step.kind, step.keyword, step.value));
  }
  EXPECT_EQ(run.dlg().GetTexts().status, "");

  const auto after = AstropyUnitImages(copy);
  ASSERT_TRUE(after.has_value()) << "astropy refuses the edited file";
  EXPECT_EQ(FitsUnitDifferences(*before, *after, edit.changes), "");
  // The comparison above ignores the cards listed as changed, so their text is checked here. The
  // asserts on unit and position come first because the indexing after them has no bounds check.
  for (const auto& [card, text] : edit.images) {
    ASSERT_LT(card.unit, static_cast<int>(after->size()));
    const auto& cards = (*after)[static_cast<size_t>(card.unit)].cards;
    ASSERT_LT(card.position, static_cast<int>(cards.size())) << "unit " << card.unit;
    std::string expected = text;
    // Card images are 80 columns wide, so the expected text is blank padded to match.
    expected.resize(80, ' ');
    EXPECT_EQ(cards[static_cast<size_t>(card.position)], expected) << "unit " << card.unit;
  }
  const auto errorsAfter = FitsverifyErrorCount(copy.string());
  ASSERT_TRUE(errorsAfter.has_value());
  // The original may already have errors, so the count is held against its own: with 2 before, 2
  // or fewer pass and 3 fail.
  EXPECT_LE(*errorsAfter, *errorsBefore) << "fitsverify finds new errors";
}

}  // namespace testsupport
