// Rendering of the viewer's main bitmap and magnifier.
#include "viewer/img_viewer_ctrl.h"

#include <cmath>

#include "astrometry/view_poss_dlg.h"
#include "image/img_data.h"
#include "viewer/channel_select_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Renders the displayed image into the main bitmap, the magnifier or a caller's buffer of 32-bit
// pixels. PrepareSlice collects the source, levels and modes from the owning viewer and its host;
// RenderPrepared adds the output and mapping and runs the slices under the survey window's lock.
// The magnifier builds its own mapping and calls the slices directly, without the survey overlay.
// Both bitmaps are allocated here at a fixed size and start opaque black.
CImgViewerCtrl::CImgViewerCtrl()
    : m_magnifierBuffer(static_cast<size_t>(kMagnifierSize) * kMagnifierSize, 0xFF000000u),
      m_mainBuffer(static_cast<size_t>(kMainBitmapSize) * kMainBitmapSize, 0xFF000000u) {}

// Fills everything but the output and the mapping. On false the callers return at once, leaving
// their buffers with the previous contents.
bool CImgViewerCtrl::PrepareSlice(RENDER_SLICE* slice, bool forceLevels) {
  CImgViewerDlg* dlg = m_pOwner;
  CImgData* first = dlg ? dlg->GetHost().GetImage(0) : nullptr;
  // Image 0 stands for the whole set: size, threshold and median stack come from it, so without it
  // nothing is rendered.
  if (!first) return false;
  const uint16_t* pixels = dlg->GetDisplayedPixels(forceLevels);
  if (!pixels) return false;
  const int layer = dlg->GetStackLayer();
  // The motion layer is rendered only while the stack is shown or an external image is in use.
  if (layer == kStackMotionLayer && !dlg->IsShowStack() && !dlg->IsUseExternalImage()) return false;
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  slice->source = pixels;
  slice->imageWidth = width;
  slice->imageHeight = height;
  dlg->GetImageSize(&slice->viewWidth, &slice->viewHeight);
  slice->orientation = dlg->GetOrientation();
  dlg->GetDisplayLevels(&slice->mean, &slice->sigma);
  slice->contrast = dlg->GetContrast();
  slice->intensity = dlg->GetIntensity();
  slice->levels = ComputeDisplayLevels(slice->contrast, slice->intensity, slice->mean, slice->sigma,
                                       layer == kStackMotionLayer);
  slice->pixelMode = dlg->GetPixelMode();
  slice->inverted = dlg->IsInverted();
  slice->stretch = dlg->GetHost().GetDisplayStretch();
  // The channel selection, while its window is open, turns on colour.
  m_channels = CHANNEL_RENDER_STATE();
  if (const CChannelSelectDlg* channels = dlg->GetHost().GetChannelSelect()) channels->FillRenderState(m_channels);
  m_channels.stretch = slice->stretch;
  m_channels.colorCalibration = dlg->GetHost().GetColorCalibration();
  // The slice points at this member rather than holding a copy, and the next PrepareSlice rewrites
  // it; a render must be done with its slice before another is prepared.
  slice->channels = &m_channels;
  // The star mask paints blue where the set's median stack (made once, then kept) rises above the
  // detection threshold: the stars that stand still through the set.
  slice->medianStack = slice->pixelMode == kPixelModeStarMask ? first->GetMedianStack() : nullptr;
  slice->threshold = first->GetThreshold();
  return true;
}

void CImgViewerCtrl::RenderMain(bool forceLevels) {
  RENDER_SLICE slice;
  if (!PrepareSlice(&slice, forceLevels)) return;
  int cx = 0, cy = 0;
  m_pOwner->GetCenter(&cx, &cy);
  RenderPrepared(slice, slice.source, m_pOwner->GetZoom(), cx, cy, slice.imageWidth, slice.imageHeight,
                 m_iMainWidth, m_iMainHeight, m_mainBuffer.data(), kRenderSliceCount);
  // Cleared only after a successful render, so when PrepareSlice fails the old marks stay with the
  // old bitmap. They are rebuilt last, around the same centre as the overlays.
  ClearKnownObjectMarks();
  DrawPixelOverlays(m_mainBuffer.data(), m_iMainWidth, m_iMainHeight, m_iMainWidth / 2, m_iMainHeight / 2);
  BuildKnownObjectMarks(m_iMainWidth / 2, m_iMainHeight / 2);
}

// Uses the viewer's current settings with the caller's source, zoom and sizes, and leaves the
// known-object marks alone, as RenderMain manages those for the main bitmap.
void CImgViewerCtrl::RenderToBuffer(const uint16_t* source, int zoom, int cx, int cy, int width, int height,
                                    int outWidth, int outHeight, int outCentreX, int outCentreY,
                                    uint32_t* output, int sliceCount) {
  RENDER_SLICE slice;
  if (!PrepareSlice(&slice, false)) return;
  RenderPrepared(slice, source, zoom, cx, cy, width, height, outWidth, outHeight, output, sliceCount);
  DrawPixelOverlays(output, outWidth, outHeight, outCentreX, outCentreY);
}

// Takes the slice by value, so the source, size and survey fields set here do not reach the
// caller's copy.
void CImgViewerCtrl::RenderPrepared(RENDER_SLICE slice, const uint16_t* source, int zoom, int cx, int cy, int width,
                                    int height, int outWidth, int outHeight, uint32_t* output, int sliceCount) {
  if (!source || !output || zoom <= 0 || outWidth <= 0 || outHeight <= 0 || width <= 0 || height <= 0) return;
  slice.source = source;
  slice.output = output;
  slice.imageWidth = width;
  slice.imageHeight = height;
  slice.outWidth = outWidth;
  slice.outHeight = outHeight;
  // Zoom counts 32nds: 32 gives a scale of 1.0 and 64 gives 2.0.
  slice.mapping = CenteredMapping(zoom / 32.0, cx, cy, width, height, outWidth, outHeight);
  slice.centreX = cx;
  slice.centreY = cy;
  // The survey window's lock is held while the slices draw its cut-out.
  CViewPOSSDlg* survey = m_pOwner ? m_pOwner->GetHost().GetViewPOSS() : nullptr;
  if (!survey) {
    RenderSlices(slice, sliceCount);
    return;
  }
  survey->LockSurveyImage();
  survey->GetOverlay(&slice.survey);
  if (slice.survey.pixels) {
    // The image's point in index form (first pixel 0), as the display conversion takes it.
    slice.surveyDisplayX = slice.survey.imageX - 1;
    slice.surveyDisplayY = slice.survey.imageY - 1;
    // Converts both coordinates in place, which is why they are first set to the image position.
    m_pOwner->ImageToDisplay(slice.surveyDisplayX, slice.surveyDisplayY);
  }
  RenderSlices(slice, sliceCount);
  survey->UnlockSurveyImage();
}

void CImgViewerCtrl::RenderMagnifier() {
  RENDER_SLICE slice;
  if (!PrepareSlice(&slice, false)) return;
  const int level = m_pOwner->GetOverlaySettings().magnifierLevel;
  if (level < 0 || level > 24) return;
  // Level 0 gives 64 / 32 = 2x, and each further level doubles it.
  const double a = std::ldexp(1.0, level + 6) / 32.0;
  int cx = 0, cy = 0;
  m_pOwner->GetCenter(&cx, &cy);
  slice.output = m_magnifierBuffer.data();
  slice.outWidth = m_iMagnifierWidth;
  slice.outHeight = m_iMagnifierHeight;
  // The mapping is built for the whole main bitmap and then shifted to a window in its middle, so
  // the magnifier is centred on the same point as the main view. With a main width of 1000 and a
  // magnifier width of 200, the column offset is 500 - 100 = 400.
  slice.mapping = CenteredMapping(a, cx, cy, slice.imageWidth, slice.imageHeight, m_iMainWidth, m_iMainHeight);
  slice.mapping.colOffset = m_iMainWidth / 2 - m_iMagnifierWidth / 2;
  slice.mapping.rowOffset = m_iMainHeight / 2 - m_iMagnifierHeight / 2;
  RenderSlices(slice, 1);
}
