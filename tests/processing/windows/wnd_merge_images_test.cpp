// The merge window as Action > Merge Images opens it over the first six frames of the sample field
// (a minute apart): the stored 2.00 s, an empty field refused, and OK with 90 s merging the frames
// in pairs, each the mean of its two frames at their mean time (checked by numpy and astropy).
#include "processing/windows/wnd_merge_images.h"

#include <QLineEdit>
#include <QPushButton>

#include "processing/windows/demofield_frames_test.h"
#include "support/python_reference.h"

namespace windowtest {
namespace {

using MergeImagesWindowTest = DemofieldFramesTest;

TEST_F(MergeImagesWindowTest, NinetySecondsMergesTheFramesInPairs) {
  ListFrames(6);
  Choose("Action", "Merge Images");
  auto* wnd = dynamic_cast<WndMergeImages*>(norvex().getWindow("WndMergeImages"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(wnd->getDlgMergeImages(), nullptr);
  EXPECT_EQ(wnd->txtMaxDeltaTime()->text().toStdString(), "2.00");

  wnd->txtMaxDeltaTime()->setText("");
  wnd->btnOK()->click();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Please specify a maximum delta time");
  EXPECT_EQ(norvex().getWindow("WndMergeImages"), wnd);

  wnd->txtMaxDeltaTime()->setText("90");
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "merge_images.png").string()).isNull());
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndMergeImages"), nullptr);
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 1u);

  const std::filesystem::path out = dir_ / "night_m";
  ASSERT_EQ(FitsFilesIn(out).size(), 3u) << ::testing::PrintToString(testsupport::FolderEntries(out));
  const platform::ChildResult check = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "processing" / "merge_reference.py", {night_.string(), out.string(), "90"});
  EXPECT_TRUE(check.Succeeded()) << check.out << check.err;
  EXPECT_EQ(check.out, "2,2,2\n");
}

}  // namespace
}  // namespace windowtest
