// The program with the sample field's frames loaded and the image viewer open on them.
#pragma once

#include <gtest/gtest.h>

#include "image/image_file_adder.h"
#include "reports/windows/demofield_window_fixture.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {

class DemofieldViewerTest : public DemofieldWindowTest {
 protected:
  void SetUp() override {
    DemofieldWindowTest::SetUp();
    if (HasFatalFailure()) return;
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
    norvex().doActionViewImages();
    ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    wnd_ = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    ASSERT_NE(wnd_, nullptr);
    viewer_ = core().GetImgViewerDlg();
  }

  WndImgViewer* wnd_ = nullptr;
  CImgViewerDlg* viewer_ = nullptr;
};

}  // namespace windowtest
