// The track astrometry logic: the positions table of the current track and the viewer and blink
// stacks of selected rows.
#include "review/track_astrometry_dlg.h"

#include <cstdio>

#include "core/date_texts.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "image/img_data.h"
#include "review/blink_stacks_dlg.h"
#include "review/track_current_motion.h"
#include "tracking/motion_offset.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Turns the current track into table rows, and selected rows into pictures. RefreshPositions has
// to run first: it fills the rows and the four stored rates that the stacking methods reuse, so
// stacks follow the motion of the last refresh. A row's index is also its image index, which lets
// a selection serve directly as frame numbers. One selected row shows its frame; several become a
// mask for CombineFrames, whose result goes to the viewer, while AddStack passes its result to the
// blink list.
constexpr int kStackKindAlongMotion = 1;
constexpr int32_t kMotionLayerKernel = 104;
constexpr int32_t kViewerStackLayer = 0;
constexpr int kReferenceMiddle = 1;

std::string MinutesText(double seconds) {
  char text[64];
  // 90 seconds give "1.500000".
  std::snprintf(text, sizeof(text), "%f", seconds / 60.0);
  return text;
}

std::vector<double> ObsTimesOf(const std::vector<CImgData*>& images) {
  std::vector<double> times;
  times.reserve(images.size());
  // A null image keeps its place with time 0, so that the times and the images share the same
  // indexes.
  for (const CImgData* image : images) times.push_back(image != nullptr ? image->GetObsTime() : 0.0);
  return times;
}

}  // namespace

// Builds one row from the whole image set, as the motion and the elapsed times need the other
// images' times. The index must lie inside the set, and both the first image and the indexed one
// must be non-null, since they are used without a check.
TRACK_ASTROMETRY_ROW MakeTrackAstrometryRow(const IMG_TRACK& track, const std::vector<CImgData*>& images, int index,
                                            const MID_EXPOSURE_RULE& rule) {
  TRACK_ASTROMETRY_ROW row;
  row.img = index;
  const std::vector<double> times = ObsTimesOf(images);
  TrackPositionAtImage(track, times, index, &row.x, &row.y);
  const CImgData* image = images[static_cast<size_t>(index)];
  char date[kDateTextSize] = "";
  const double t = image->GetObsTime(), exposure = image->GetExposure();
  FormatMPCDate(rule, date, t, t, exposure, exposure);
  row.mpcDate = date;
  const CImgData* reference = images.front();
  double ra = 0, dec = 0;
  // The row's pixel index stands for the pixel's centre.
  if (reference->HasWCS() && reference->PixelCentreToSky(row.x + 0.5, row.y + 0.5, &ra, &dec)) {
    char text[kRADecTextSize];
    FormatRADec(text, true, false, false, false, ra);
    // The text is copied into the row at once, because the same buffer takes the declination next.
    row.ra = text;
    FormatRADec(text, false, false, false, false, dec);
    row.dec = text;
  } else {
    row.ra = row.dec = "---";
  }
  // The first image has no predecessor and gets 0. With times of 0, 60 and 180 seconds, row 2
  // shows 2 minutes since the previous image and 3 minutes in total.
  row.deltaT = MinutesText(index > 0 ? times[static_cast<size_t>(index)] - times[static_cast<size_t>(index) - 1] : 0);
  row.totalT = MinutesText(times[static_cast<size_t>(index)] - times.front());
  return row;
}

CTrackAstrometryDlg::CTrackAstrometryDlg(TrackFollowHost* host) : m_pHost(host) {}

CTrackAstrometryDlg::~CTrackAstrometryDlg() = default;

// Leaves the stored rates as they are. With no rows, Selection returns nothing, so the selection
// handlers stop before they use those rates.
void CTrackAstrometryDlg::ClearPositions() {
  m_rows.clear();
  m_currentRow = 0;
}

void CTrackAstrometryDlg::RefreshPositions() {
  ClearPositions();
  // The rows are already cleared when this runs, so the reload empties the table and no rows of an
  // earlier track remain visible.
  const auto fail = [&](const char* text) {
    MessageBox("Error", text, MessageBoxStyle::kCritical);
    if (m_pView != nullptr) m_pView->ReloadTable();
  };
  if (m_pHost == nullptr || !m_pHost->HasNavigator()) return fail("RefreshPositions: pDlgTrackNavigator is null");
  const std::vector<CImgData*> images = m_pHost->GetImages();
  if (images.empty() || images.front() == nullptr) return fail("RefreshPositions: pReferenceImg is null");
  const IMG_TRACK* track = m_pHost->GetCurrentTrack();
  if (track == nullptr) return fail("RefreshPositions: Requested track index not found");
  const TRACK_MOTION motion = CurrentTrackMotion(*track);
  // Stored as copies, so later stacks do not need the track again and keep matching the rows built
  // below.
  m_rates[0] = motion.xRateStart;
  m_rates[1] = motion.yRateStart;
  m_rates[2] = motion.xRateEnd;
  m_rates[3] = motion.yRateEnd;
  const MID_EXPOSURE_RULE rule = m_pHost->GetMidExposureRule();
  for (size_t i = 0; i < images.size(); ++i) {
    // Stops at the gap instead of skipping it: a skipped image would shift the later rows and
    // break the match between row index and image index.
    if (images[i] == nullptr) break;
    m_rows.push_back(MakeTrackAstrometryRow(*track, images, static_cast<int>(i), rule));
  }
  if (m_pView != nullptr) m_pView->ReloadTable();
}

std::vector<int> CTrackAstrometryDlg::Selection() const {
  std::vector<int> rows;
  if (m_pView == nullptr) return rows;
  for (int r : m_pView->SelectedRows()) {
    // Row numbers outside the present table are dropped here because StackTarget uses the result
    // to index m_rows without a further check.
    if (r >= 0 && r < static_cast<int>(m_rows.size())) rows.push_back(r);
  }
  return rows;
}

void CTrackAstrometryDlg::OnSelectionChanged() {
  const std::vector<int> rows = Selection();
  if (rows.empty() || m_pHost == nullptr) return;
  m_pHost->StopImageAnimation();
  if (CImgViewerDlg* viewer = m_pHost->GetViewer(false)) viewer->SetShowCrosshair(false);
  if (rows.size() == 1) {
    m_currentRow = rows.front();
    ShowRow();
  } else {
    ShowRowsStack(rows);
  }
}

void CTrackAstrometryDlg::ReshowSelection() {
  if (!Selection().empty()) OnSelectionChanged();
}

void CTrackAstrometryDlg::ShowRow() {
  // The current row is 0 even when the table is empty, so the upper bound is what ends the call in
  // that case.
  if (m_pHost == nullptr || m_currentRow < 0 || m_currentRow >= static_cast<int>(m_rows.size())) return;
  CImgViewerDlg* viewer = m_pHost->GetViewer(true);
  if (viewer == nullptr) return;
  viewer->SetShowCrosshair(false);
  const TRACK_ASTROMETRY_ROW& row = m_rows[static_cast<size_t>(m_currentRow)];
  // Blinking is stopped before the external image and the stack are switched off, as AddStack uses
  // that external-image mode to show the blink list's stacks.
  if (CBlinkStacksDlg* blink = m_pHost->GetBlinkStacks(false)) {
    blink->SetPauseButton(true);
    blink->StopBlink();
  }
  viewer->SetUseExternalImage(false);
  viewer->SetShowStack(false);
  // The same index is given as first and last frame, since one row stands for one image.
  viewer->ShowFrame(m_currentRow, m_currentRow);
  viewer->ResetObsOverlay();
  viewer->CenterOn(false, nullptr, nullptr, row.x, row.y);
  viewer->Refresh();
}

// Rows 1, 3 and 9 with four images give the mask 0, 1, 0, 1 and a count of 2. A repeated row would
// set its entry once but be counted twice, so the rows must be distinct.
std::vector<int32_t> CTrackAstrometryDlg::MaskOf(const std::vector<int>& rows, int imageCount, int* count) const {
  std::vector<int32_t> mask(static_cast<size_t>(imageCount), 0);
  *count = 0;
  for (int r : rows) {
    if (r < 0 || r >= imageCount) continue;
    mask[static_cast<size_t>(r)] = 1;
    ++*count;
  }
  return mask;
}

// Needs at least one row, in ascending order, because the first and last entries are taken as the
// ends of the span. The offset is subtracted from the first row's position and the result cut to a
// whole pixel: x = 100 with an offset of 2.4 gives 97.6, hence 97.
void CTrackAstrometryDlg::StackTarget(const std::vector<int>& rows, CImgData* reference, int imageCount, int* x,
                                      int* y) const {
  const TRACK_ASTROMETRY_ROW& first = m_rows[static_cast<size_t>(rows.front())];
  double dx = 0, dy = 0;
  ComputeMotionOffset(rows.front(), rows.back(), kReferenceMiddle, &dx, &dy, m_rates[0], m_rates[1], m_rates[2],
                      m_rates[3], reference->GetFrameTable(), imageCount);
  *x = static_cast<int>(first.x - dx);
  *y = static_cast<int>(first.y - dy);
}

void CTrackAstrometryDlg::ShowRowsStack(const std::vector<int>& rows) {
  if (m_pHost == nullptr || rows.empty() || m_rates[0] == 0 || m_rates[1] == 0) return;
  CImgViewerDlg* viewer = m_pHost->GetViewer(false);
  const std::vector<CImgData*> images = m_pHost->GetImages();
  CImgData* reference = images.empty() ? nullptr : images.front();
  // Stacks need the loaded set's global buffer.
  if (viewer == nullptr || reference == nullptr || reference->GetGlobalBuffer() == nullptr) return;
  const int imageCount = static_cast<int>(images.size());
  int count = 0;
  std::vector<int32_t> mask = MaskOf(rows, imageCount, &count);
  int32_t kernel = 0;
  GetStackKernelId(&kernel, kStackKindAlongMotion, viewer->GetStackMethod());
  // A kernel still at 0 means there is nothing to run; the method returns before it has changed
  // anything in the viewer.
  if (kernel == 0) return;
  viewer->SetZeroMotionStack(reference->GetMedianStack());
  // The three -1 values stand where the track combination passes a centre and a half size: this
  // stack is not tied to a cut-out. The mask limits it to the selected images.
  const uint16_t* tracked = reference->CombineFrames(kernel, mask.data(), -1, -1, -1, m_rates[0], m_rates[1],
                                                     m_rates[2], m_rates[3], kViewerStackLayer);
  if (tracked == nullptr) return;
  // Handed to the viewer before the second combination, which runs with the same layer number;
  // keep this order.
  viewer->SetTrackedStack(tracked, nullptr, m_rates[0], m_rates[1], m_rates[2], m_rates[3]);
  const uint16_t* motionLayer = reference->CombineFrames(kMotionLayerKernel, mask.data(), -1, -1, -1, m_rates[0],
                                                         m_rates[1], m_rates[2], m_rates[3], kViewerStackLayer);
  // The motion layer is an extra: when it cannot be made, the tracked stack is still shown.
  if (motionLayer != nullptr) {
    viewer->SetMotionLayerStack(motionLayer, nullptr, m_rates[0], m_rates[1], m_rates[2], m_rates[3]);
  }
  viewer->SetShowStack(true);
  // The viewer gets the ends of the selection, even if images between them are not part of the
  // stack.
  viewer->SetFrameIndexes(rows.front(), rows.back());
  int x = 0, y = 0;
  StackTarget(rows, reference, imageCount, &x, &y);
  viewer->CenterOn(false, nullptr, nullptr, x, y);
  viewer->SetStackSource(kStackSource);
  viewer->Refresh();
}

// Differs from ShowRowsStack in that a single row is enough and the result goes to the blink list.
// Every early return after the animation stops leaves the list without a new stack.
void CTrackAstrometryDlg::AddStack() {
  const std::vector<int> rows = Selection();
  if (rows.empty() || m_pHost == nullptr) return;
  m_pHost->StopImageAnimation();
  CBlinkStacksDlg* blink = m_pHost->GetBlinkStacks(true);
  CImgViewerDlg* viewer = m_pHost->GetViewer(false);
  const std::vector<CImgData*> images = m_pHost->GetImages();
  CImgData* reference = images.empty() ? nullptr : images.front();
  if (blink == nullptr || m_rates[0] == 0 || m_rates[1] == 0 || viewer == nullptr || reference == nullptr) return;
  const int imageCount = static_cast<int>(images.size());
  int count = 0;
  std::vector<int32_t> mask = MaskOf(rows, imageCount, &count);
  int32_t kernel = 0;
  // The kind of stack comes from the viewer's current layer here, whereas ShowRowsStack uses the
  // along-motion kind regardless.
  GetStackKernelId(&kernel, viewer->GetStackLayer(), viewer->GetStackMethod());
  if (kernel == 0) return;
  const uint16_t* stack = reference->CombineFrames(kernel, mask.data(), -1, -1, -1, m_rates[0], m_rates[1], m_rates[2],
                                                   m_rates[3], kViewerStackLayer);
  if (stack == nullptr) return;
  int x = 0, y = 0;
  StackTarget(rows, reference, imageCount, &x, &y);
  // The count is the number of stacked images, not the length of the span: rows 2, 5 and 6 give a
  // start of 2 and a count of 3.
  blink->AddStack(stack, rows.front(), count, x, y);
  blink->SetPauseButton(false);
  blink->RestartBlink();
  viewer->SetUseExternalImage(true);
  viewer->Refresh();
}

void CTrackAstrometryDlg::SelectPreviousTrack() {
  // Without a navigator the key does nothing. The table is not refilled here; new rows appear only
  // once RefreshPositions is called.
  if (m_pHost != nullptr && m_pHost->HasNavigator()) m_pHost->SelectPreviousTrack();
}

void CTrackAstrometryDlg::SelectNextTrack() {
  if (m_pHost != nullptr && m_pHost->HasNavigator()) m_pHost->SelectNextTrack();
}
