// The image viewer's measuring command: an observation of the object at the view centre.
#include "core/message_box.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "reports/observations_dlg.h"
#include "viewer/img_viewer_dlg.h"

void CImgViewerDlg::MeasureObservation() {
  CImgData* first = FirstImage();
  if (first == nullptr) return;
  OBSERVATION_CONTEXT context;
  if (!m_pHost->GetObservationContext(&context)) return;
  bool plainFrame = false;
  const uint16_t* pixels = GetDisplayedPixels(false, &plainFrame, nullptr);
  if (pixels == nullptr) return;
  const int start = m_iSelectedStart;
  const int end = plainFrame ? m_iSelectedStart : m_iSelectedEnd;
  const CImgData* startImage = m_pHost->GetImage(start);
  const CImgData* endImage = m_pHost->GetImage(end);
  if (startImage == nullptr || endImage == nullptr) return;

  context.reference = first;
  context.indexImage = startImage;
  CREATE_OBS_INPUTS in;
  in.centroidPixels = pixels;
  in.targetPixels = pixels;
  in.fieldPixels = pixels;
  in.imageIndex = start;
  in.startX = m_iCenterX;
  in.startY = m_iCenterY;
  const CompStarList active = m_pHost->GetActiveCompStars();
  if (!active.empty()) in.activeCompStars = &active;
  CREATE_OBS_RESULT r;
  const int code = CreateObservation(context, in, &r);
  if (code != kCreateObsOk) {
    MessageBox("Error", GetCreateObservationErrorText(code).c_str(), MessageBoxStyle::kCritical);
    return;
  }

  MEASURED_OBSERVATION m;
  m.firstImage = startImage;
  m.lastImage = endImage;
  m.firstIndex = start;
  m.lastIndex = end;
  // A frame has no motion; a stack was made along the motion it keeps.
  m.motionX0 = plainFrame ? kViewerNoMotion : m_stackMotion[0];
  m.motionY0 = plainFrame ? kViewerNoMotion : m_stackMotion[1];
  m.motionX1 = plainFrame ? kViewerNoMotion : m_stackMotion[2];
  m.motionY1 = plainFrame ? kViewerNoMotion : m_stackMotion[3];
  m.x = r.x;
  m.y = r.y;
  m.ra = r.astrometry.ra;
  m.dec = r.astrometry.dec;
  m.rmsRA = r.astrometry.raError;
  m.rmsDec = r.astrometry.decError;
  m.rmsFit = r.astrometry.combinedError;
  m.astrometryCount = r.astrometry.referenceStars;
  m.mag = r.photometry.mag;
  m.rmsMag = r.photometry.magError;
  m.flux = r.photometry.aperture.flux;
  m.snr = r.photometry.aperture.snr;
  m_pHost->AddMeasuredObservation(m);
}
