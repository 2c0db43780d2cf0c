// The open image viewer's observer panel through the main object: OK in the report parameters
// window puts the new names into it at once, not only when the viewer is opened again.
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "processing/windows/demofield_frames_test.h"
#include "reports/windows/wnd_report_parameters.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

class ViewerObserverPanelTest : public DemofieldFramesTest {};

TEST_F(ViewerObserverPanelTest, OkInTheReportParametersRenamesTheObserverOfTheOpenViewer) {
  ListFrames(2);
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  const std::string before = viewer->GetObsOverlay()->GetObserverInfo().observer;

  Choose("Settings", "Report Parameters");
  auto* wnd = dynamic_cast<WndReportParameters*>(norvex().getWindow("WndReportParameters"));
  ASSERT_NE(wnd, nullptr);
  wnd->txtObserver()->setText("J. Walker");
  wnd->txtMeasurer()->setText("K. Measurer");
  wnd->btnOK()->click();
  Flush();

  ASSERT_EQ(core().GetImgViewerDlg(), viewer);
  EXPECT_NE(before, "J. Walker");
  EXPECT_EQ(std::string(viewer->GetObsOverlay()->GetObserverInfo().observer), "J. Walker");
  EXPECT_EQ(std::string(viewer->GetObsOverlay()->GetObserverInfo().measurer), "K. Measurer");
}

}  // namespace
}  // namespace windowtest
