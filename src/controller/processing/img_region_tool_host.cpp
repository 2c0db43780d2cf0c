// The controller's side of the viewer's region tools.
#include "controller/processing/img_region_tool_host.h"

#include <algorithm>
#include <vector>

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

bool AppCoreImgRegionToolHost::HasViewer() { return AppImgViewerDlg() != nullptr; }

int AppCoreImgRegionToolHost::GetImageCount() { return g_pAppCore ? g_pAppCore->GetImageCount() : 0; }

CImgData* AppCoreImgRegionToolHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

// No image list or an empty selection counts as everything selected, so a tool then applies to all
// images. With rows 1 and 3 selected, index 3 gives true and index 2 gives false.
bool AppCoreImgRegionToolHost::IsImageSelected(int index) {
  const CImageManagerDlg* images = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  if (images == nullptr) return true;
  const std::vector<int> rows = images->GetSelectedRows();
  return rows.empty() || std::find(rows.begin(), rows.end(), index) != rows.end();
}

// The viewer reports a range of frames; its start stands for the shown image and the end is
// ignored. Without a viewer the result is 0, the same as for the first image.
int AppCoreImgRegionToolHost::GetShownImageIndex() {
  int start = 0, end = 0;
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GetFrameIndexes(&start, &end);
  return start;
}

// The region starts zeroed, so without a viewer all four outputs are 0. Corners x 10, 50, 50, 10
// and y 20, 20, 80, 80 give 10, 20 to 50, 80: y2 must come from corner 2, since corner 1 still has
// the minimum y.
void AppCoreImgRegionToolHost::GetDrawnRegion(double* x1, double* y1, double* x2, double* y2) {
  DRAWN_REGION region{};
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GetViewCtrl()->GetDrawnRegion(&region);
  // Corners: min x, max x, max x, min x and min y, min y, max y, max y.
  *x1 = region.cornerX[0];
  *x2 = region.cornerX[1];
  *y1 = region.cornerY[0];
  *y2 = region.cornerY[2];
}

// A new change makes the old redo step meaningless, so the redo index is cleared before the image
// is saved.
void AppCoreImgRegionToolHost::SaveUndo(int index) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) {
    viewer->GetUndoBuffer().SetRedoIndex(-1);
    viewer->GetUndoBuffer().SaveUndo(index);
  }
}

void AppCoreImgRegionToolHost::ClearRedo() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GetUndoBuffer().SetRedoIndex(-1);
}

// False means either no viewer or an undo buffer that reported false.
bool AppCoreImgRegionToolHost::Undo() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  return viewer != nullptr && viewer->GetUndoBuffer().Undo();
}

bool AppCoreImgRegionToolHost::Redo() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  return viewer != nullptr && viewer->GetUndoBuffer().Redo();
}

void AppCoreImgRegionToolHost::FinishChange() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) {
    viewer->GetViewCtrl()->SaveDrawnRegion();
    viewer->Refresh();
  }
}
