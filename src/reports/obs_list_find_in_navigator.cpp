// "Find in Track Navigator" of the observation list: the track of a listed observation.
#include "core/message_box.h"
#include "image/img_data.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"

// Selects the navigator track of a listed entry by carrying the entry's position back to the time
// of image 0 and asking the host for the nearest track. The motion values divide the time offset,
// so they act as time per pixel, and 0 leaves that axis unmoved: x 100, h 60 and motionX0 30 give
// 98.
void ObservationPositionAt(const OBSERVATION_ENTRY& entry, double h, double* x, double* y) {
  *x = entry.motionX0 != 0 ? entry.x - h / entry.motionX0 : entry.x;
  *y = entry.motionY0 != 0 ? entry.y - h / entry.motionY0 : entry.y;
}

void CObsListADESDlg::FindInTrackNavigator() {
  CImgData* first = m_pListHost != nullptr ? m_pListHost->GetImage(0) : nullptr;
  if (first == nullptr) {
    MessageBox("Error", "Images must be loaded.", MessageBoxStyle::kCritical);
    return;
  }
  if (first->IsTrackFileOnly()) {
    MessageBox("Error", "This feature only works when the original FITS images are loaded", MessageBoxStyle::kCritical);
    return;
  }
  if (!m_pListHost->IsWindowOpen("WndTrackNavigator")) {
    MessageBox("Error", "Track Navigator not loaded.", MessageBoxStyle::kCritical);
    return;
  }
  const OBSERVATION_ENTRY* entry = GetFirstSelectedEntry();
  if (entry == nullptr) return;
  CImgData* imageFirst = m_pListHost->GetImage(entry->frameFirst);
  CImgData* imageLast = m_pListHost->GetImage(entry->frameLast);
  if (imageFirst == nullptr || imageLast == nullptr) return;
  // Time from image 0 to the middle of the entry's two frames: frames at 100 and 140 with image 0
  // at 60 give 60.
  const double h = (imageFirst->GetObsTime() + imageLast->GetObsTime()) / 2 - first->GetObsTime();
  double x = 0, y = 0;
  ObservationPositionAt(*entry, h, &x, &y);
  m_pListHost->SelectNearestNavigatorTrack(x, y);
}
