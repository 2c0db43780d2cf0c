// The image viewer's FITS exports: the shown frame or stack as one FITS file with the metadata of
// the stacked range, and every loaded image as a numbered sequence.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <numbers>
#include <vector>

#include "astrometry/catalog_zero_point.h"
#include "astrometry/star_catalog.h"
#include "core/message_box.h"
#include "image/filter_band_source.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "photometry/create_observation.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Copies text into a fixed field, cut to fit and NUL-terminated.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  // Keeps one byte back for the terminator: with N = 8, a ten-character text keeps its first 7
  // characters.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

// Turns the observation times t0, t1 and exposures e0, e1 of a range's first and last image into
// its begin, end and midpoint. Times and exposures are added directly, so they must share one
// unit. The midpoint is the mean of the two mid-exposure times, not of begin and end. With t0 = 0,
// e0 = 10, t1 = 100, e1 = 20 and start times, begin is 0, end is 120 and mid is (5 + 110) / 2 =
// 57.5.
RANGE_TIMES ComputeRangeTimes(int timeReference, double t0, double e0, double t1, double e1) {
  RANGE_TIMES r;
  switch (timeReference) {
    case kRangeTimeStart:
      r.begin = t0;
      r.end = t1 + e1;
      r.mid = ((t0 + e0 / 2) + (t1 + e1 / 2)) / 2;
      break;
    // The same numbers read as end times give begin -10, end 100 and mid (-5 + 90) / 2 = 42.5.
    case kRangeTimeEnd:
      r.begin = t0 - e0;
      r.end = t1;
      r.mid = ((t0 - e0 / 2) + (t1 - e1 / 2)) / 2;
      break;
    // Read as middle times they give begin -5, end 110 and mid 50; the exposures cancel out of the
    // midpoint.
    case kRangeTimeMiddle:
      r.begin = t0 - e0 / 2;
      r.end = t1 + e1 / 2;
      r.mid = (t0 + t1) / 2;
      break;
    default:
      r.mid = (t0 + t1) / 2;
      break;
  }
  return r;
}

// Derives the scale and rotation keywords from the CD matrix. Without a plate solution info is
// left untouched, so callers clear it first and the four present flags then stay false.
void SetScaleAndRotation(const CImgData& image, FITS_SAVE_INFO* info) {
  if (!image.HasWCS()) return;
  const WCS_SOLUTION& w = *image.GetWCS();
  // Each scale is the length of a matrix column: CD1_1 = 0.0003 with CD2_1 = 0.0004 gives 0.0005.
  // A length has no sign, so mirroring must be restored separately.
  double cdelt1 = std::sqrt(w.CD1_1 * w.CD1_1 + w.CD2_1 * w.CD2_1);
  const double cdelt2 = std::sqrt(w.CD1_2 * w.CD1_2 + w.CD2_2 * w.CD2_2);
  // A negative determinant means the axes are mirrored. The sign goes to cdelt1 alone, because
  // cdelt2 must stay positive for the rotation below to hold: CD1_1 = -s, CD2_2 = s with zeros
  // elsewhere gives cdelt1 = -s, cdelt2 = s and no rotation.
  if (w.CD1_1 * w.CD2_2 - w.CD2_1 * w.CD1_2 < 0) cdelt1 = -cdelt1;
  // With CD1_2 = -CDELT2 sin(rho) and CD2_2 = CDELT2 cos(rho), whichever sign CDELT1 has; one
  // rotation describes both axes.
  const double rho = std::atan2(-w.CD1_2, w.CD2_2) * 180.0 / std::numbers::pi;
  info->cdelt1 = cdelt1;
  info->cdelt2 = cdelt2;
  info->crota1 = rho;
  info->crota2 = rho;
  info->cdelt1Present = info->cdelt2Present = info->crota1Present = info->crota2Present = true;
}

// Counts the images of the selected range that also belong to the stack selection; a range whose
// end lies before its start counts 0.
int CImgViewerDlg::CountRangeImages() {
  if (m_iSelectedEnd < m_iSelectedStart) return 0;
  std::vector<int32_t> mask;
  int first = 0, last = 0;
  const bool selection = m_pHost->GetStackSelection(false, &mask, &first, &last);
  int count = 0;
  for (int i = m_iSelectedStart; i <= m_iSelectedEnd; ++i) {
    // Without a selection the whole range counts. With one, an index past the end of the mask is
    // treated as not selected: range 2 to 5 with mask 1, 1, 1, 0, 1 counts images 2 and 4.
    if (!selection || (static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] != 0)) ++count;
  }
  return count;
}

// Sums the exposures over the selected images and takes the times from the range's two end images.
// The outputs are zeroed first, so they read 0 when an end image is missing and the result is
// false.
bool CImgViewerDlg::GetRangeTimes(double* exposureSum, double* midTime, double* beginTime, double* endTime) {
  *exposureSum = *midTime = *beginTime = *endTime = 0;
  const CImgData* startImage = m_pHost->GetImage(m_iSelectedStart);
  const CImgData* endImage = m_pHost->GetImage(m_iSelectedEnd);
  if (startImage == nullptr || endImage == nullptr) return false;
  std::vector<int32_t> mask;
  int first = 0, last = 0;
  const bool selection = m_pHost->GetStackSelection(false, &mask, &first, &last);
  for (int i = m_iSelectedStart; i <= m_iSelectedEnd; ++i) {
    const CImgData* image = m_pHost->GetImage(i);
    if (image == nullptr) continue;
    // This test has to match the one in CountRangeImages, or the sub-frame count and the exposure
    // sum of a saved stack would describe different frames.
    if (selection && (static_cast<size_t>(i) >= mask.size() || mask[static_cast<size_t>(i)] == 0)) continue;
    *exposureSum += image->GetExposure();
  }
  // The end images set the times even when the mask leaves them out of the exposure sum.
  const RANGE_TIMES r = ComputeRangeTimes(m_pHost->GetTimeReference(), startImage->GetObsTime(),
                                          startImage->GetExposure(), endImage->GetObsTime(), endImage->GetExposure());
  *midTime = r.mid;
  *beginTime = r.begin;
  *endTime = r.end;
  return true;
}

// Takes the filter from the header of the range's start image. On false info is unchanged, so
// customPresent keeps the caller's value.
bool CImgViewerDlg::GetFilterKeyword(FITS_SAVE_INFO* info) {
  const CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  if (start == nullptr || start->GetHeader() == nullptr) return false;
  std::string keyword, value;
  if (!GetFilterBandSource().ReadFilterValue(*start->GetHeader(), &keyword, &value) || keyword.empty()) return false;
  CopyField(info->customKeyword, keyword);
  CopyField(info->customValue, value);
  info->customPresent = true;
  return true;
}

// Copies one header value of the range's start image as text, cut to size - 1 characters. The
// value buffer is written only when *present becomes true.
void CImgViewerDlg::CopyHeaderValue(const char* key, bool* present, char* value, size_t size) {
  *present = false;
  const CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  std::string rest;
  // A size of 0 is refused here because size - 1 below would wrap round to a huge length.
  if (start == nullptr || start->GetHeader() == nullptr || !start->GetHeader()->GetText(key, &rest) || size == 0) {
    return;
  }
  const std::string text = ParseFITSValue(rest);
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(value, text.data(), n);
  value[n] = '\0';
  *present = true;
}

// Shared by both exports and ComputeMZERO. The band code follows the image's own catalogue band
// and is 0 without a catalogue; the scatter of the fit is dropped.
bool CImgViewerDlg::ComputeImageZeroPoint(CImgData* image, double* zeroPoint, std::string* error) {
  *zeroPoint = 0;
  OBSERVATION_CONTEXT context;
  m_pHost->GetObservationContext(&context);
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  const int band = catalog != nullptr ? catalog->GetImageCatalogBandCode(image->GetCatalogBand()) : 0;
  double scatter = 0;
  return ComputeCatalogZeroPoint(image, catalog, band, context.centroidRadius, zeroPoint, &scatter, error);
}

// Writes the displayed pixels through the first image, which also supplies size, scale and zero
// point, while filter, airmass and a single frame's time come from the range's start image.
bool CImgViewerDlg::SaveShownAsFits(const SETTINGS_SAVE_FITS_OPTIONS& options, const std::string& path, bool strip) {
  FITS_SAVE_INFO info;
  // Clears every present flag, so a value counts only where a later step sets its flag.
  // FITS_SAVE_INFO must stay a plain struct for this to be valid.
  std::memset(&info, 0, sizeof info);
  CImgData* first = FirstImage();
  CImgData* startImage = m_pHost->GetImage(m_iSelectedStart);
  if (first == nullptr || startImage == nullptr) return false;
  // A single image keeps its observation time as it stands; a stack stores the midpoint of its
  // range, with begin and end beside it.
  if (m_iSelectedStart == m_iSelectedEnd) {
    info.timePresent = true;
    info.obsTime = startImage->GetObsTime();
  } else {
    info.stackPresent = true;
    info.subFrames = CountRangeImages();
    double exposure = 0, mid = 0, begin = 0, end = 0;
    GetRangeTimes(&exposure, &mid, &begin, &end);
    info.exposurePresent = true;
    info.exposure = exposure;
    info.timePresent = true;
    info.obsTime = mid;
    info.beginPresent = true;
    info.beginTime = begin;
    info.endPresent = true;
    info.endTime = end;
  }
  GetFilterKeyword(&info);
  CopyHeaderValue("AIRMASS", &info.airmassPresent, info.airmass, sizeof info.airmass);
  // Must follow the range step, since it overrides the summed exposure: custom replaces the value,
  // same withdraws the flag.
  if (options.mode == kSaveFITSExposureCustom) {
    info.exposure = options.customExposure;
  } else if (options.mode == kSaveFITSExposureSame) {
    info.exposurePresent = false;
  }
  int x = 0, y = 0;
  // The view centre is kept in display coordinates, so flips and rotation are undone before it is
  // stored as a pixel.
  DisplayToPixel(m_iCenterX, m_iCenterY, &x, &y);
  info.objectPositionPresent = true;
  info.objectX = x;
  info.objectY = y;
  std::string error;
  // A missing zero point does not stop the save; the file is written without it and the error text
  // is dropped.
  if (ComputeImageZeroPoint(first, &info.mzero, &error)) info.mzeroPresent = true;
  SetScaleAndRotation(*first, &info);

  const uint16_t* pixels = GetDisplayedPixels(false);
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  if (pixels == nullptr) return false;
  std::vector<uint16_t> scratch(static_cast<size_t>(width) * static_cast<size_t>(height));
  return first->WriteFITSFile(path, pixels, nullptr, nullptr, width, height, scratch.data(), strip, &info);
}

// Writes the loaded images one by one with the first image's header data, changing only the time
// and the pixels from file to file.
void CImgViewerDlg::SaveFitsSequence(const SETTINGS_SAVE_FITS_OPTIONS& options, const std::string& folder) {
  // The clock is read once, so all files of one export share the same stamp. m_exportClock, when
  // set, replaces the system clock.
  const std::time_t now = m_exportClock ? m_exportClock() : std::time(nullptr);
  CImgData* first = FirstImage();
  if (folder.empty() || first == nullptr) return;
  FITS_SAVE_INFO info;
  std::memset(&info, 0, sizeof info);
  if (options.mode == kSaveFITSExposureCustom) info.exposure = options.customExposure;
  SetScaleAndRotation(*first, &info);
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  std::vector<uint16_t> scratch(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::string error;
  double zeroPoint = 0;
  // Every file carries the zero point of the first image.
  const bool hasZeroPoint = ComputeImageZeroPoint(first, &zeroPoint, &error);
  std::tm utc{};
  gmtime_r(&now, &utc);

  const int count = m_pHost->GetImageCount();
  for (int i = 0; i < count; ++i) {
    CImgData* image = m_pHost->GetImage(i);
    // A missing image or one without pixels ends the sequence, whereas an image of another size is
    // only passed over.
    if (image == nullptr || image->GetPixels() == nullptr) break;
    // The first image's header describes width x height pixels: another size is not written.
    if (image->GetWidth() != width || image->GetHeight() != height) continue;
    char name[4096];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The last number is the
    // image's index, padded to four digits, so index 7 ends in -0007.fits and skipped images leave
    // gaps.
    std::snprintf(name, sizeof name, "%s/img-%i-%02i-%02i_%02i%02i%02i-%04i.fits", folder.c_str(), utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, i);
    info.timePresent = true;
    info.obsTime = image->GetObsTime();
    info.mzeroPresent = hasZeroPoint;
    info.mzero = zeroPoint;
    // The first failed write ends the export; files written before it stay on disk.
    if (!first->WriteFITSFile(name, image->GetPixels(), nullptr, nullptr, width, height, scratch.data(), false,
                              &info)) {
      MessageBox("Error", "Could not open file for writing.", MessageBoxStyle::kCritical);
      return;
    }
  }
  MessageBox("Info", "Images saved successfully.", MessageBoxStyle::kInfo);
}
