// The observations window's record of a measurement made in the image viewer.
#include <cstring>

#include "astrometry/star_catalog.h"
#include "core/sexagesimal.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "reports/observation_catalog_codes.h"
#include "reports/observations_dlg.h"
#include "reports/observations_host.h"
#include "reports/report_text_utils.h"

namespace {

// Turns one viewer measurement into an observation entry, then either hands it to the caller
// through a result slot or appends it to the window's list. AddObservation checks its inputs
// first, copies the measured values and adds what it derives from the images, the host and the
// star catalogue. SetMeasuredTimes runs last because it reads the exposures already stored in the
// entry.
constexpr int kTimeKindBeforeFirst = 1;
constexpr int kTimeKindAfterLast = 2;

void SetMeasuredTimes(OBSERVATION_ENTRY& e, const CImgData& first, const CImgData& last, int timeKind) {
  // Both times are taken from the same frame here: with a time stamp of 1000 and two exposures of
  // 30 in the same unit, timeFirst and timeLast both become 985.
  if (timeKind == kTimeKindBeforeFirst) {
    e.timeFirst = first.GetObsTime() - e.exposureFirst / 2;
    e.timeLast = first.GetObsTime() - e.exposureLast / 2;
  } else if (timeKind == kTimeKindAfterLast) {
    e.timeFirst = last.GetObsTime() + e.exposureFirst / 2;
    e.timeLast = last.GetObsTime() + e.exposureLast / 2;
  } else {
    e.timeFirst = first.GetObsTime();
    e.timeLast = last.GetObsTime();
  }
}

}  // namespace

bool CObservationsDlg::AddObservation(const MEASURED_OBSERVATION& m, OBSERVATION_ENTRY* resultSlot) {
  // These checks come before anything is built, so a false return leaves the slot and the list
  // unchanged.
  if (m_pHost == nullptr || m_pHost->GetImage(0) == nullptr || m.firstImage == nullptr || m.lastImage == nullptr) {
    return false;
  }
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (catalog == nullptr || catalog->GetSettings(true) == nullptr) return false;

  OBSERVATION_ENTRY e{};
  e.motionX0 = m.motionX0;
  e.motionY0 = m.motionY0;
  e.motionX1 = m.motionX1;
  e.motionY1 = m.motionY1;
  e.exposureFirst = m.firstImage->GetExposure();
  e.exposureLast = m.lastImage->GetExposure();
  e.ra = m.ra;
  e.dec = m.dec;
  char text[kRADecTextSize];
  FormatRADec(text, true, false, false, false, m.ra);
  SetFieldText(e.raText, text);
  FormatRADec(text, false, false, false, false, m.dec);
  SetFieldText(e.decText, text);
  e.rmsRA = m.rmsRA;
  e.rmsDec = m.rmsDec;
  e.rmsFit = m.rmsFit;
  e.mag = m.mag;
  e.rmsMag = m.rmsMag;
  e.flux = m.flux;
  e.snr = m.snr;
  e.astrometryCount = m.astrometryCount;
  e.x = m.x;
  e.y = m.y;
  e.frameFirst = m.firstIndex;
  e.frameLast = m.lastIndex;
  e.timeKind = m.timeKind;
  e.pixelScale = m.firstImage->GetPixelScale();
  // Half a pixel is added before scaling: a radius of 4 at a pixel scale of 2 gives 9.
  // e.pixelScale must be set by now.
  e.photAp = (m_pHost->GetApertureRadius() + 0.5) * e.pixelScale;
  double fwhm = 0;
  if (m.firstImage->GetHeader() != nullptr && m.firstImage->GetHeader()->GetDouble("T_FWHM", &fwhm)) e.fwhm = fwhm;
  SetObservationCatalogCodes(e, *m.firstImage, catalog);
  e.flags = m.alongObject ? OBS_FLAG_POSITION_FROM_EPHEMERIS : 0;
  SetMeasuredTimes(e, *m.firstImage, *m.lastImage, m.timeKind);

  // With a slot, the list stays as it is and m_rowsAdded is not called.
  if (resultSlot != nullptr) {
    // The slot owns its own copy of the stars.
    if (m.stars != nullptr) e.refStars = new CatalogStarList(*m.stars);
    *resultSlot = e;
    return true;
  }
  // The appended entry gets its own copy of the measurement's stars.
  e.refStars = const_cast<CatalogStarList*>(m.stars);
  AppendObservation(e);
  if (m_rowsAdded) m_rowsAdded();
  return true;
}
