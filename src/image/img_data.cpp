// The image object's lifecycle, accessors, frame table, dataset image and pixel checksum.
#include "image/img_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "core/crc32.h"
#include "core/date_texts.h"
#include "core/mid_exposure.h"
#include "image/filter_band_source.h"
#include "image/fits_file_info.h"

// Holds the state of one image: header, observation time, calibration flags, sky solution, compute
// buffer and a table of frames. Reset drops the header, so methods that may run afterwards test
// for it. For a dataset, CreateDatasetImage copies settings from a source image, sizes the frame
// table, and lets each image of the shared context write its own entry through StoreAsFrame.
CImgData::CImgData()
    : m_pComputePass(std::make_unique<ComputePass>()), m_pHeader(std::make_unique<CFITSHeader>()) {
  WcsClear(&m_wcs);
}

CImgData::~CImgData() { Reset(); }

void CImgData::Reset() {
  m_pHeader.reset();
  // The pass is emptied but kept, because AttachBuffer uses it without a null check.
  m_pComputePass->Clear();
  m_bHasWCS = false;
  m_bDebayered = false;
  m_bCalibrated = false;
  m_bBiasApplied = m_bDarkApplied = m_bFlatApplied = false;
  std::fill(std::begin(m_searchRegion), std::end(m_searchRegion), 0);
  m_dEphemerisX = m_dEphemerisY = 0;
  m_bEphemerisSet = false;
  m_dCCDTemperature = 0;
  m_dExposure = 0;
  m_dateParts = FITS_DATE_PARTS{};
  m_dObsTime = 0;
  m_nWidth = m_nHeight = 0;
  m_nBitPix = 0;
  FreeSkyCoordGrids();
  FreeCoordGrid();
  FreeFrameCoordGrids();
}

void CImgData::AttachBuffer(GpuContext* context) {
  m_pContext = context;
  // A null context detaches the image: the base pointer becomes null as well.
  m_pBufferBase = context ? context->GetHostBuffer() : nullptr;
  m_pComputePass->SetGpuContext(context);
}

void CImgData::SetPresetSize(int width, int height) {
  m_nPresetWidth = width;
  m_nPresetHeight = height;
}

bool CImgData::GetPierSide(int* side) const {
  *side = m_pHeader ? GetHeaderPierSide(*m_pHeader) : 0;
  // Side 0 stands for unknown, whether the header is gone or gives no side.
  return *side != 0;
}

bool CImgData::TranslateFilter(const CFITSHeader& header, std::string* value) {
  std::string keyword;
  return GetFilterBandSource().ReadFilterValue(header, &keyword, value);
}

void CImgData::GetSize(int* width, int* height) const {
  *width = m_nWidth;
  *height = m_nHeight;
}

void CImgData::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
}

void CImgData::SetObsTime(double t) {
  m_dObsTime = t;
  if (!m_pHeader) return;
  // The full date and time go into one text below, so a separate TIME-OBS card would keep the old
  // time beside the new one.
  m_pHeader->RemoveKey("TIME-OBS");
  char text[kDateTextSize];
  FormatFITSDateTime(text, true, true, t, 1);
  for (const char* keyword : {"DATE-OBS", "GPS_SUTC"}) {
    // Only cards already present are rewritten; a header without them gains none.
    if (m_pHeader->FindCard(keyword)) m_pHeader->SetString(keyword, text, false);
  }
}

double CImgData::GetMidExposureTime() const {
  double t = m_dObsTime;
  // The shift is applied to a local copy, so repeated calls do not add up. Without a context the
  // stored time is returned as it is.
  if (m_pImageContext) ToMidExposure(&t, m_pImageContext->GetMidExposureRule(), m_dExposure);
  return t;
}

void CImgData::SetSearchRegion(int xFrom, int xTo, int yFrom, int yTo) {
  m_searchRegion[0] = xFrom;
  m_searchRegion[1] = xTo;
  m_searchRegion[2] = yFrom;
  m_searchRegion[3] = yTo;
}

void CImgData::GetSearchRegion(int* xFrom, int* xTo, int* yFrom, int* yTo) const {
  *xFrom = m_searchRegion[0];
  *xTo = m_searchRegion[1];
  *yFrom = m_searchRegion[2];
  *yTo = m_searchRegion[3];
}

void CImgData::CopyWCS(const WCS_SOLUTION& solution) {
  WcsCopy(&m_wcs, solution);
  // The caller has to set m_bHasWCS before copying, or scale and rotation are not updated from the
  // new solution.
  if (m_bHasWCS) UpdateScaleAndRotation();
}

void CImgData::SetEphemerisXY(double x, double y) {
  m_dEphemerisX = x;
  m_dEphemerisY = y;
  m_bEphemerisSet = true;
}

bool CImgData::GetEphemerisXY(double* x, double* y) const {
  *x = m_dEphemerisX;
  *y = m_dEphemerisY;
  // The coordinates are written in either case; the return value tells whether they were set since
  // the last Reset.
  return m_bEphemerisSet;
}

void CImgData::SetZeroPoint(double value, double error) {
  m_dZeroPoint = value;
  m_dZeroPointError = error;
}

void CImgData::SetSavePrefix(const std::string& prefix) {
  // The prefix is a short text field of 100 characters.
  m_szSavePrefix = prefix.substr(0, 99);
}

void CImgData::SetCalibrationFlags(bool bias, bool dark, bool flat) {
  // This is set even when all three arguments are false, so it tells that flags were recorded, not
  // that a correction was applied.
  m_bCalibrated = true;
  m_bBiasApplied = bias;
  m_bDarkApplied = dark;
  m_bFlatApplied = flat;
}

void CImgData::GetCalibrationFlags(bool* bias, bool* dark, bool* flat) const {
  *bias = m_bBiasApplied;
  *dark = m_bDarkApplied;
  *flat = m_bFlatApplied;
}

void CImgData::AllocFrameTable(int count) {
  m_pFrames.reset();
  m_nFrameCount = std::max(count, 0);
  if (m_nFrameCount > 0) m_pFrames = std::make_unique<IMG_FRAME_ENTRY[]>(static_cast<size_t>(m_nFrameCount));
  // Both tables always get the same length, because StoreAsFrame checks its index against
  // m_nFrameCount alone before writing to both. A negative count gives two empty tables.
  m_frameAlignments.assign(static_cast<size_t>(m_nFrameCount), FrameAlignment{});
}

void CImgData::StoreAsFrame(CImgData* target, int index) const {
  if (!target || index < 0 || index >= target->m_nFrameCount) return;
  // The entry takes the pixel pointer, not a copy of the pixels, so it is usable only while this
  // image's pixel memory exists.
  target->m_pFrames[static_cast<size_t>(index)] = {m_pPixels, m_dObsTime, m_dExposure, m_dEphemerisX, m_dEphemerisY};
  target->m_frameAlignments[static_cast<size_t>(index)] =
      m_pHeader != nullptr ? ReadFrameAlignment(*m_pHeader) : FrameAlignment{};
}

FrameAlignment CImgData::GetFrameAlignment(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_frameAlignments.size()) return {};
  return m_frameAlignments[static_cast<size_t>(index)];
}

std::unique_ptr<CImgData> CImgData::CreateDatasetImage(const CImgData& source) {
  auto image = std::make_unique<CImgData>();
  image->SetSize(source.m_nWidth, source.m_nHeight);
  image->SetContext(source.m_pImageContext);
  image->m_nThreshold = source.m_nThreshold;
  image->m_nMinThreshold = source.m_nMinThreshold;
  image->m_nSensitivity = source.m_nSensitivity;
  image->m_pContext = source.m_pContext;
  image->m_pBufferBase = source.m_pBufferBase;
  image->m_pComputePass->SetGpuContext(source.m_pContext);
  // The table must be sized before the loop below, since StoreAsFrame ignores an index beyond it.
  image->AllocFrameTable(source.m_nFrameCount);
  image->SetObsTime(source.m_dObsTime);
  image->m_bHasWCS = source.m_bHasWCS;
  if (source.m_bHasWCS) image->CopyWCS(source.m_wcs);
  if (source.m_pImageContext) {
    for (int i = 0; i < image->m_nFrameCount; ++i) {
      // A missing image leaves its entry at the default values, so the other frames keep their
      // numbers.
      if (const CImgData* frame = source.m_pImageContext->GetImage(i)) frame->StoreAsFrame(image.get(), i);
    }
  }
  return image;
}

uint32_t CImgData::ComputePixelChecksum() const {
  if (!m_pPixels || m_nWidth <= 0 || m_nHeight <= 0) return 0;
  // Widening before the multiplication avoids int overflow: 50000 × 50000 pixels already exceed
  // its range. The checksum covers the bytes as they lie in memory, so it depends on the machine's
  // byte order.
  const size_t bytes = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight) * sizeof(uint16_t);
  return Crc32C(reinterpret_cast<const unsigned char*>(m_pPixels), bytes);
}
