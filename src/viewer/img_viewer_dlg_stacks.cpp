// The image viewer's stacks: the three stack buffers, stacking along a motion on the compute
// pass, the motion through the two markers, tracks made from the view and the navigator's stack
// method and layer.
#include <algorithm>
#include <cmath>
#include <utility>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "core/message_box.h"
#include "core/mid_exposure.h"
#include "image/image_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "processing/line_fixer.h"
#include "processing/settings_line_fixer.h"
#include "tracking/motion_offset.h"
#include "tracking/track_reduction.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/marker_dlg.h"

namespace {

// Compute-pass layers of the viewer's stacks.
constexpr int32_t kPassZeroMotion = 0;
constexpr int32_t kPassTracked = 1;
// Handed to StackMedianAbove beside kPassMotionLayer. Unlike the other three pass layers,
// StackImages neither releases it beforehand nor copies it out.
constexpr int32_t kPassCountGate = 6;
constexpr int32_t kPassMotionLayer = 7;
constexpr int kTrackMinimumImages = 4;
// The stack of the image list's selection: frames as they are, into the pass's first layer.
constexpr int kStackKindFrames = 0;
constexpr int32_t kListStackLayer = 0;
// The reference time of the motion stacks when the image has no program around it: the middle.
constexpr int32_t kViewerDefaultReferenceMode = 1;

void ViewerStackError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Copies a layer the pass made into a buffer of the set's size; false when it made none.
bool ViewerLayerPixels(ComputePass& pass, GpuContext* context, int32_t id, bool made, const uint16_t** pixels) {
  *pixels = nullptr;
  if (!made) return false;
  // What goes out is the layer's own pointer, not a copy, so the caller has to take the pixels
  // before the layer is released. The setters do so with assign.
  ComputeLayer* layer = pass.FindLayer(context, id, false, nullptr);
  if (!layer || !layer->m_pPixels) return false;
  *pixels = layer->m_pPixels;
  return true;
}

}  // namespace

// Brings the stored size in line with the first image and tells whether there is a usable size at
// all. The stack setters call it before they use SetPixelCount, so a copy is measured by the
// current set. With an unchanged size the buffers stay, which lets several setters run one after
// the other.
bool CImgViewerDlg::FollowSetSize() {
  CImgData* first = FirstImage();
  if (!first) return false;
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  if (width != m_iWidth || height != m_iHeight) {
    // Another image set: the buffers of the old size are dropped, and the view stays inside.
    ReadImageSize();
    m_zeroMotionStack.clear();
    m_trackedStack.clear();
    m_motionLayer.clear();
    // The inner max keeps the upper bound from falling below the lower one when the size is 0,
    // which std::clamp does not allow.
    m_iCenterX = std::clamp(m_iCenterX, 0, std::max(0, m_iWidth - 1));
    m_iCenterY = std::clamp(m_iCenterY, 0, std::max(0, m_iHeight - 1));
  }
  return m_iWidth > 0 && m_iHeight > 0;
}

// Gives null for an unknown layer, an empty buffer or one whose pixel count is not that of the
// current first image, so callers have to test the result. The pointer goes stale as soon as the
// buffer is assigned again or cleared.
const uint16_t* CImgViewerDlg::GetStackBuffer(int layer) const {
  const std::vector<uint16_t>* buffer = nullptr;
  if (layer == kStackMotionLayer) buffer = &m_motionLayer;
  if (layer == kStackTracked) buffer = &m_trackedStack;
  if (layer == kStackZeroMotion) buffer = &m_zeroMotionStack;
  if (!buffer || buffer->empty()) return nullptr;
  int width = 0, height = 0;
  if (CImgData* first = FirstImage()) first->GetSize(&width, &height);
  // With no image loaded the product is 0, and since the buffer is not empty here, the result is
  // null.
  if (buffer->size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return nullptr;
  return buffer->data();
}

// The source has to hold SetPixelCount() values and must not lie inside m_zeroMotionStack, because
// assign cannot copy a vector from its own elements.
void CImgViewerDlg::SetZeroMotionStack(const uint16_t* pixels) {
  if (!pixels || !FollowSetSize()) return;
  m_zeroMotionStack.assign(pixels, pixels + SetPixelCount());
}

// Only the pointer to the track is kept, so the track has to outlive the stack that refers to it.
// The rates are time per pixel, as GetMarkerMotion forms them, and CreateTrackAtCenter reads them
// back for a new track.
void CImgViewerDlg::StoreStackMotion(const TrackReferencePosition* track, double rateX0, double rateY0,
                                     double rateX1, double rateY1) {
  m_pStackTrack = track;
  m_stackMotion[0] = rateX0;
  m_stackMotion[1] = rateY0;
  m_stackMotion[2] = rateX1;
  m_stackMotion[3] = rateY1;
}

// The tracked stack and the motion layer share one motion record, so whichever is stored last sets
// the track and rates for both.
void CImgViewerDlg::StoreMotionStack(std::vector<uint16_t>& target, std::vector<uint16_t>& partner,
                                     const uint16_t* pixels, const TrackReferencePosition* track, double rateX0,
                                     double rateY0, double rateX1, double rateY1) {
  if (!pixels || !FollowSetSize()) return;
  target.assign(pixels, pixels + SetPixelCount());
  StoreStackMotion(track, rateX0, rateY0, rateX1, rateY1);
  // The other layer gets zeros when it lacks the right size, so switching to it finds a black
  // picture and not a null from GetStackBuffer. One that already fits keeps its contents.
  if (partner.size() != SetPixelCount()) partner.assign(SetPixelCount(), 0);
}

void CImgViewerDlg::SetTrackedStack(const uint16_t* pixels, const TrackReferencePosition* track, double rateX0,
                                    double rateY0, double rateX1, double rateY1) {
  StoreMotionStack(m_trackedStack, m_motionLayer, pixels, track, rateX0, rateY0, rateX1, rateY1);
}

void CImgViewerDlg::SetMotionLayerStack(const uint16_t* pixels, const TrackReferencePosition* track, double rateX0,
                                        double rateY0, double rateX1, double rateY1) {
  StoreMotionStack(m_motionLayer, m_trackedStack, pixels, track, rateX0, rateY0, rateX1, rateY1);
}

void CImgViewerDlg::GetStackMotion(double* rateX0, double* rateY0, double* rateX1, double* rateY1) const {
  *rateX0 = m_stackMotion[0];
  *rateY0 = m_stackMotion[1];
  *rateX1 = m_stackMotion[2];
  *rateY1 = m_stackMotion[3];
}

// Does not redraw: callers finish their own settings first and then call Refresh. Clearing
// m_bUseExternalImage also makes GetBlinkFrameInfo report -1 for both values.
void CImgViewerDlg::AfterStackChange() {
  m_pHost->StopBlink();
  m_bShowStack = true;
  m_bUseExternalImage = false;
}

// The same picture goes into the zero-motion and the tracked buffer, so it stays in view when the
// user switches between those two layers.
void CImgViewerDlg::ShowImageAsStack(const uint16_t* pixels) {
  SetZeroMotionStack(pixels);
  SetTrackedStack(pixels, nullptr, 0, 0, 0, 0);
  m_settings.stackLayer = kStackTracked;
  AfterStackChange();
  m_pObsOverlay->Reset();
  Refresh();
  m_iStackSource = 2;
}

void CImgViewerDlg::PreviewLineFix() {
  CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  if (start == nullptr || start->GetPixels() == nullptr || !FollowSetSize()) return;
  const size_t count = SetPixelCount();
  // The line fixer works on a copy, so the loaded image keeps its own pixels. The start image must
  // have the size of the set, because count values are read from it.
  std::vector<uint16_t> work(start->GetPixels(), start->GetPixels() + count);
  std::vector<uint16_t> fixed(count, 0);
  SETTINGS_LINE_FIXER settings;
  InitLineFixerSettings(&settings);
  RunLineFixer(settings, work.data(), fixed.data(), m_iWidth, m_iHeight);
  // Only the zero-motion buffer is replaced; the tracked stack, the motion layer and the stored
  // motion stay as they were.
  m_zeroMotionStack = std::move(fixed);
  SampleImageMeanSigma(m_zeroMotionStack.data(), m_iWidth, m_iHeight, m_histogram.data(),
                       static_cast<int>(m_histogram.size()), &m_dMean, &m_dSigma);
  m_bShowStack = true;
  m_settings.stackLayer = kStackZeroMotion;
  m_pLevelsSource = nullptr;
  Refresh();
}

// Asks the host for the frames to stack and hands them on. Without an image or a selection it
// returns before the animation is stopped.
void CImgViewerDlg::CreateStack(const TrackReferencePosition* track, bool allImages, bool resetOverlay,
                                double rateX0, double rateY0, double rateX1, double rateY1) {
  std::vector<int32_t> mask;
  int start = 0, end = 0;
  if (!FirstImage() || !m_pHost->GetStackSelection(allImages, &mask, &start, &end)) return;
  m_pHost->StopImageAnimation();
  StackImages(std::move(mask), start, end, track, resetOverlay, rateX0, rateY0, rateX1, rateY1);
}

// Makes up to three stacks with one set of parameters: the motion layer, the zero-motion stack and
// the tracked stack. Each is judged by itself, so one that fails does not keep the others from
// being shown. The results are copied from the pass's layers into the viewer's buffers before the
// view is redrawn.
void CImgViewerDlg::StackImages(std::vector<int32_t> mask, int start, int end, const TrackReferencePosition* track,
                                bool resetOverlay, double rateX0, double rateY0, double rateX1, double rateY1) {
  CImgData* first = FirstImage();
  if (!first) return;
  ComputePass* pass = first->GetComputePass();
  GpuContext* context = first->GetGlobalBuffer();
  if (!pass || !context || !FollowSetSize()) return;
  m_iSelectedStart = start;
  m_iSelectedEnd = end;
  // The mask gets one entry per layer of the context: a selection of 5 entries with 8 layers is
  // filled up with 3 zeros, which leaves those layers out. The max keeps a negative count from
  // turning into a huge size.
  mask.resize(static_cast<size_t>(std::max(0, context->GetLayerCount())), 0);

  first->PrepareComputePass(mask.data());
  pass->SetMotionParameters(rateX0, rateY0, rateX1, rateY1);
  pass->SetCustomTrack(track);
  pass->SetReferenceTimeMode(first->GetContext() ? first->GetContext()->GetComputePassOption()
                                                 : kViewerDefaultReferenceMode);
  pass->SetMaskEnabled(0);
  pass->SetMedianCeiling(first->GetThreshold());
  pass->SetThresholdAboveMedian(first->GetMinThreshold());
  pass->SetAboveMedianMode(0);

  // Layers of an earlier stack must not stand in for ones this run does not make.
  for (int32_t id : {kPassZeroMotion, kPassTracked, kPassMotionLayer}) pass->ReleaseLayerById(id);
  // Cleared before each of the three stacks, so that the test after a stack tells about that stack
  // alone.
  pass->SetError(COMPUTE_OK);
  pass->StackMedianAbove(kPassCountGate, kPassMotionLayer, true, true);
  const bool motionMade = pass->GetError() == COMPUTE_OK;
  // The median of the whole set made on first use resets the include mask; the stacks take the
  // selection again.
  pass->SetImageMask(mask.data());
  // Read once, so the zero-motion and the tracked stack are made by the same method.
  const int method = m_settings.stackMethod;
  pass->SetError(COMPUTE_OK);
  const bool zeroMade = RunStackMethod(*pass, method, false, kPassZeroMotion, m_iIterations, m_fKappa) &&
                        pass->GetError() == COMPUTE_OK;
  pass->SetError(COMPUTE_OK);
  const bool trackedMade = RunStackMethod(*pass, method, true, kPassTracked, m_iIterations, m_fKappa) &&
                           pass->GetError() == COMPUTE_OK;

  // Shared by the three lookups below; ViewerLayerPixels sets it to null each time, so no pointer
  // of an earlier layer is carried over.
  const uint16_t* pixels = nullptr;
  if (ViewerLayerPixels(*pass, context, kPassZeroMotion, zeroMade, &pixels)) SetZeroMotionStack(pixels);
  if (ViewerLayerPixels(*pass, context, kPassTracked, trackedMade, &pixels)) {
    SetTrackedStack(pixels, track, rateX0, rateY0, rateX1, rateY1);
  }
  // On a fresh set SetTrackedStack has just filled the motion layer with zeros, and these pixels
  // replace them. Both calls store the same track and rates, so the shared motion record stays the
  // same.
  if (ViewerLayerPixels(*pass, context, kPassMotionLayer, motionMade, &pixels)) {
    SetMotionLayerStack(pixels, track, rateX0, rateY0, rateX1, rateY1);
  }
  AfterStackChange();
  if (resetOverlay) m_pObsOverlay->Reset();
  // Has to be set before Refresh, so that the redraw already sees it.
  m_bLevelsInvalid = true;
  Refresh();
  m_iStackSource = 2;
}

// Combines the listed frames without motion and puts the one result into both the zero-motion and
// the tracked buffer. A missing kernel or a failed combination returns before the viewer's buffers
// are changed.
void CImgViewerDlg::ShowListStack(const std::vector<int>& indexes) {
  CImgData* first = FirstImage();
  if (first == nullptr || indexes.empty() || !FollowSetSize()) return;
  const int count = m_pHost->GetImageCount();
  const GpuContext* context = first->GetGlobalBuffer();
  const int layers = context != nullptr ? context->GetLayerCount() : 0;
  // Long enough for the images as well as the layers: 5 images and 8 layers give 8 entries. The 0
  // in the list guards against negative counts.
  std::vector<int32_t> mask(static_cast<size_t>(std::max({count, layers, 0})), 0);
  for (int index : indexes) {
    // Indexes outside the image list are passed over, and a frame listed twice sets the same flag,
    // so it is included once.
    if (index >= 0 && index < count) mask[static_cast<size_t>(index)] = 1;
  }
  int32_t kernel = 0;
  GetStackKernelId(&kernel, kStackKindFrames, m_settings.stackMethod);
  if (kernel == 0) return;
  const uint16_t* stack = first->CombineFrames(kernel, mask.data(), -1, -1, -1, kViewerNoMotion, kViewerNoMotion,
                                               kViewerNoMotion, kViewerNoMotion, kListStackLayer);
  if (stack == nullptr) return;
  SetZeroMotionStack(stack);
  SetTrackedStack(stack, nullptr, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion);
  m_bShowStack = true;
  // The first and last entries are taken as they stand, so the list has to be in ascending order
  // for the start not to lie after the end.
  SetFrameIndexes(indexes.front(), indexes.back());
  m_bLevelsInvalid = true;
  Refresh();
  // With 0 here a later change of the stacking method goes to the host's RebuildStackSource. The 2
  // set by StackImages and ShowImageAsStack prevents that.
  m_iStackSource = 0;
}

bool CImgViewerDlg::GotoEphemeris(bool quiet) {
  m_pHost->StopImageAnimation();
  double rates[4] = {kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion};
  double x = 0, y = 0;
  if (!m_pHost->GetEphemerisMotion(rates, &x, &y, quiet)) return false;
  CreateStack(nullptr, false, false, rates[0], rates[1], rates[2], rates[3]);
  // Comes after the stack, because FollowSetSize may have moved the centre while the stack was
  // made.
  CenterOn(false, nullptr, nullptr, static_cast<int>(x), static_cast<int>(y));
  return true;
}

// Derives a straight motion from the two markers. The rates are time per pixel, not pixels per
// time, and both pairs are equal, since two points give only a constant motion. x0 and y0 carry
// marker 1 along that motion to the time of the first image. On failure an error box is shown, the
// rates are kViewerNoMotion and the positions are 0.
bool CImgViewerDlg::GetMarkerMotion(double* rateX1, double* rateY1, double* rateX2, double* rateY2, double* midX,
                                    double* midY, double* x0, double* y0) {
  *rateX1 = *rateY1 = *rateX2 = *rateY2 = kViewerNoMotion;
  *midX = *midY = *x0 = *y0 = 0;
  CImgData* first = FirstImage();
  if (!first) {
    ViewerStackError("Reference image is NULL");
    return false;
  }
  if (!m_marker1.set) {
    ViewerStackError("Marker 1 is not set");
    return false;
  }
  if (!m_marker2.set) {
    ViewerStackError("Marker 2 is not set");
    return false;
  }
  const MID_EXPOSURE_RULE rule = m_pHost->GetMidExposureRule();
  double t0 = 0, t1 = 0, t2 = 0;
  // The first image is passed as both ends of the pair, so t0 is the time of that single exposure.
  // The markers below may span a stack and use its first and last frame.
  MidTimeOfPair(rule, &t0, first->GetObsTime(), first->GetObsTime(), first->GetExposure(), first->GetExposure());
  const USER_MARKER& a = m_marker1;
  const USER_MARKER& b = m_marker2;
  MidTimeOfPair(rule, &t1, a.firstStart, a.lastStart, a.firstExposure, a.lastExposure);
  MidTimeOfPair(rule, &t2, b.firstStart, b.lastStart, b.firstExposure, b.lastExposure);
  // With marker 1 at x = 50 and time 100, marker 2 at x = 80 and time 400, and t0 = 0, dt is 300
  // and dx is 30, so the rate is 10 seconds per pixel and x0 is 50 - 100 / 10 = 40. An axis
  // without movement, or a dt of 0, takes the no-motion value, which avoids dividing by zero.
  const double dt = t2 - t1, dx = b.x - a.x, dy = b.y - a.y;
  *rateX1 = *rateX2 = (dt != 0 && dx != 0) ? dt / dx : kViewerNoMotion;
  *rateY1 = *rateY2 = (dt != 0 && dy != 0) ? dt / dy : kViewerNoMotion;
  *midX = (a.x + b.x) / 2;
  *midY = (a.y + b.y) / 2;
  *x0 = a.x - (t1 - t0) / *rateX1;
  *y0 = a.y - (t1 - t0) / *rateY1;
  return true;
}

// Markers on the same image are accepted here: the rates are then the no-motion value, and the
// stack is made with them. CreateTrackFromMarkers refuses that case.
void CImgViewerDlg::StackFromMarkers() {
  double rx1, ry1, rx2, ry2, midX, midY, x0, y0;
  if (!GetMarkerMotion(&rx1, &ry1, &rx2, &ry2, &midX, &midY, &x0, &y0)) return;
  CreateStack(nullptr, false, true, rx1, ry1, rx2, ry2);
  CenterOn(false, nullptr, nullptr, static_cast<int>(midX), static_cast<int>(midY));
}

// Makes a track from the object at the view centre, using the motion of the last stored stack.
void CImgViewerDlg::CreateTrackAtCenter() {
  const int count = m_pHost->GetImageCount();
  if (count < kTrackMinimumImages) {
    ViewerStackError("This feature requires at least four images to be loaded.");
    return;
  }
  CImgData* first = FirstImage();
  TrackList* tracks = m_pHost->GetTrackList();
  if (!first || !tracks) return;
  int x = m_iCenterX, y = m_iCenterY;
  // The centre is held in display coordinates, while the track needs image coordinates.
  DisplayToImageRounded(x, y);
  // A single selected frame shows no stack, so the motion left from an earlier one is dropped
  // before AddTrack reads it.
  if (m_iSelectedStart == m_iSelectedEnd) {
    StoreStackMotion(nullptr, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion);
  } else if (first->GetContext() && first->GetContext()->GetComputePassOption() != 0) {
    double dx = 0, dy = 0;
    // With a nonzero reference mode the centre is moved by the motion offset over the selected
    // frames; with mode 0 or no context it is used as it is.
    ComputeMotionOffset(m_iSelectedStart, m_iSelectedEnd, 1, &dx, &dy, m_stackMotion[0], m_stackMotion[1],
                        m_stackMotion[2], m_stackMotion[3], first->GetFrameTable(), count);
    // The cast cuts toward zero: 120 with an offset of -3.4 becomes 116.
    x = static_cast<int>(x + dx);
    y = static_cast<int>(y + dy);
  }
  AddTrack(*tracks, x, y, nullptr, m_stackMotion[0], m_stackMotion[1], m_stackMotion[2], m_stackMotion[3]);
  m_pHost->ShowTrackWindows();
}

void CImgViewerDlg::CreateTrackFromMarkers() {
  m_pHost->StopImageAnimation();
  if (m_pHost->GetImageCount() < kTrackMinimumImages) {
    ViewerStackError("This feature requires at least four images to be loaded.");
    return;
  }
  double rx1, ry1, rx2, ry2, midX, midY, x0, y0;
  if (!GetMarkerMotion(&rx1, &ry1, &rx2, &ry2, &midX, &midY, &x0, &y0)) return;
  // Markers on one point, or on one image, give no motion: a track of them would be a still star.
  if (rx1 == kViewerNoMotion && ry1 == kViewerNoMotion) {
    ViewerStackError(
        "The markers give no motion: Marker 1 and Marker 2 lie on the same point or on the same image.\r\n"
        "Show another image, bring the object to the view centre (drag the image, or double-click the "
        "object), then choose Create->Marker 2 again.");
    return;
  }
  TrackList* tracks = m_pHost->GetTrackList();
  if (!FirstImage() || !tracks) return;
  // The track starts at x0, y0, the place on the motion at the first image's time, and not at
  // marker 1. Passing the same pair of rates twice describes a constant motion.
  AddTrack(*tracks, static_cast<int>(x0), static_cast<int>(y0), nullptr, rx1, ry1, rx1, ry1);
  m_pHost->ShowTrackWindows();
}

void CImgViewerDlg::IdentifySatelliteFromMarkers() {
  if (!m_marker1.set) {
    ViewerStackError("Marker 1 is not set");
    return;
  }
  if (!m_marker2.set) {
    ViewerStackError("Marker 2 is not set");
    return;
  }
  // Passes the start times of each marker's first frame, not the mid-exposure times that
  // GetMarkerMotion uses.
  m_pHost->IdentifySatellite(m_marker1.firstStart, m_marker1.x, m_marker1.y, m_marker2.firstStart, m_marker2.x,
                             m_marker2.y);
}

NAVIGATOR_STACK_CONTROLS CImgViewerDlg::GetNavigatorStackControls() const {
  return MakeNavigatorStackControls(m_settings.stackMethod, m_settings.stackLayer, m_iIterations, m_fKappa);
}

void CImgViewerDlg::UpdateNavigatorStackControls() {
  if (m_pWindow) m_pWindow->UpdateNavigatorStackControls(GetNavigatorStackControls());
}

// Shared end of the navigator's commands; the layer and method must already be in m_settings,
// because the controls and the saved settings are taken from there. Refresh comes last, so that it
// shows stacks rebuilt by the host.
void CImgViewerDlg::AfterNavigatorChange(bool methodChanged) {
  UpdateNavigatorStackControls();
  SaveSettings();
  m_pLevelsSource = nullptr;
  // The viewer's own stacks keep their method until the next stack command; other windows build
  // theirs again.
  if (methodChanged && m_iStackSource != 2) m_pHost->RebuildStackSource(m_iStackSource);
  // Runs for a change of layer too, not only for a new method.
  if (m_bUseExternalImage) m_pHost->RebuildVerifyTrackStacks();
  Refresh();
}

void CImgViewerDlg::OnZeroMotion() {
  m_settings.stackLayer = kStackZeroMotion;
  AfterNavigatorChange(false);
}

void CImgViewerDlg::OnTracked() {
  m_settings.stackLayer = StackLayerAfterTracked(m_settings.stackLayer);
  AfterNavigatorChange(false);
}

void CImgViewerDlg::OnStackingMethod(int method) {
  // The method is made valid first, because the choice of layer depends on it.
  m_settings.stackMethod = ValidStackMethod(method);
  m_settings.stackLayer = StackLayerAfterMethod(m_settings.stackMethod, m_settings.stackLayer);
  AfterNavigatorChange(true);
}

// Only stores the values: nothing is stacked or redrawn here, and the next StackImages run picks
// them up.
void CImgViewerDlg::OnKappaSigmaChanged(int iterations, float kappa) {
  m_iIterations = iterations;
  m_fKappa = kappa;
}

// Works in two stages: the 5x5 peak fit finds a better centre, and the star is then measured
// around that centre. x and y are written only when the measurement returns more than 0, so the
// caller has to put its fallback position there beforehand.
void CImgViewerDlg::RefineStarPosition(const uint16_t* pixels, int width, int height, int ix, int iy, double* x,
                                       double* y) {
  // Starting from the given pixel keeps the measurement there if the fit leaves cx and cy
  // unchanged.
  double cx = ix, cy = iy;
  FitPeak5x5(pixels, width, height, ix, iy, &cx, &cy);
  STAR_MEASUREMENT m{};
  bool fitted = false;
  if (MeasureStarInBox(pixels, width, height, static_cast<int>(cx), static_cast<int>(cy), 7, &m, &fitted) > 0) {
    *x = m.x;
    *y = m.y;
  }
}

// Records a position together with the start times, exposures and indexes of the first and last
// selected frames, so that a mid time can be formed later even if the selection has changed.
// Without a start image the old marker stays.
void CImgViewerDlg::SetMarker(int which, bool snap, bool fromCenter) {
  CImgData* startImage = m_pHost->GetImage(m_iSelectedStart);
  CImgData* endImage = m_pHost->GetImage(m_iSelectedEnd);
  if (!FirstImage() || !startImage) return;
  int ix = m_iCenterX, iy = m_iCenterY;
  if (!fromCenter) m_pViewCtrl->GetMouseDisplayPos(&ix, &iy);
  DisplayToImageRounded(ix, iy);
  // The whole pixel is the fallback when snapping is off, the point lies outside the picture or no
  // star is measured.
  double x = ix, y = iy;
  if (snap) {
    int width = 0, height = 0;
    const uint16_t* pixels = GetDisplayedPixelsSized(&width, &height);
    if (pixels && ix >= 0 && iy >= 0 && ix < width && iy < height) RefineStarPosition(pixels, width, height, ix, iy, &x, &y);
  }
  // A missing end image makes the marker one of a single frame, with equal first and last times.
  if (!endImage) endImage = startImage;
  USER_MARKER& marker = GetMarker(which);
  marker.firstStart = startImage->GetObsTime();
  marker.lastStart = endImage->GetObsTime();
  marker.firstExposure = startImage->GetExposure();
  marker.lastExposure = endImage->GetExposure();
  marker.x = x;
  marker.y = y;
  marker.set = 1;
  marker.firstImage = m_iSelectedStart;
  marker.lastImage = m_iSelectedEnd;
  RefreshMarkerView();
}

void CImgViewerDlg::ClearMarker(int which) {
  GetMarker(which) = USER_MARKER{};
  // Updates the marker window only if there is one. RefreshMarkerView, used when a marker is set,
  // opens it when it is missing.
  RefreshMarkerWindow();
  Refresh();
}

void CImgViewerDlg::RefreshMarkerWindow() {
  if (CMarkerDlg* marker = GetDlgMarker()) marker->Refresh();
}

void CImgViewerDlg::RefreshMarkerView() {
  if (CMarkerDlg* marker = GetDlgMarker()) {
    marker->Refresh();
  } else if (m_pWindow) {
    m_pWindow->showCompanion("WndMarker", true);
  }
  Refresh();
}

// Only showing starts an edit at the host; hiding just closes the window and redraws.
void CImgViewerDlg::ShowModifyObservation(bool show, int kind, double x, double y) {
  if (m_pWindow) m_pWindow->showCompanion("WndModifyObservation", show);
  if (show) m_pHost->BeginObservationEdit(kind, x, y);
  Refresh();
}

void CImgViewerDlg::ShowMarkerSettings(bool show) {
  if (m_pWindow) m_pWindow->showCompanion("WndMarkerSettings", show);
}

void CImgViewerDlg::FollowMarker(int which) {
  m_pViewCtrl->SetFollowMode(kFollowSingle);
  m_pViewCtrl->FollowMarker(which);
}
