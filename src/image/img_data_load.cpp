// Loading an image object: header values, pixels into the global buffer, and the plate solution
// from the header.
#include <cstddef>
#include <string>

#include "compute/gpu_context.h"
#include "image/filter_band_source.h"
#include "image/fits_file_info.h"
#include "image/fits_frame.h"
#include "image/img_data.h"
#include "image/wcs_header_reader.h"

namespace {

bool IsSupportedBitPix(int bitpix) {
  return bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
}

}  // namespace

// The result speaks for the pixels alone: the solution is read even when they fail, and a missing
// solution shows only in m_bHasWCS. LoadPixels must come first, because it resets the object.
int CImgData::Load(const std::string& path, int slot, bool allowLinear, bool allowSecondOrder) {
  const int result = LoadPixels(path, slot);
  m_bHasWCS = LoadWCS(path, allowLinear, allowSecondOrder);
  if (m_bHasWCS) UpdateScaleAndRotation();
  return result;
}

// The steps depend on each other: BITPIX is checked before anything else is taken from the header,
// and ReadHeaderValues sets the width and height that ReadPixelsIntoSlot needs to place the plane.
int CImgData::LoadPixels(const std::string& path, int slot) {
  Reset();
  m_szPath = path;
  m_pHeader = std::make_unique<CFITSHeader>();
  if (!m_pHeader->ReadFile(path, false)) return IMG_LOAD_HEADER_UNREADABLE;
  int bitpix = 0;
  if (!m_pHeader->GetInt("BITPIX", &bitpix) || !IsSupportedBitPix(bitpix)) return IMG_LOAD_UNSUPPORTED_BITPIX;
  m_nBitPix = bitpix;
  ReadHeaderValues();
  if (!ReadPixelsIntoSlot(path, slot)) return IMG_LOAD_PIXELS_UNREADABLE;

  // The header now describes the 16-bit plane in memory.
  m_pHeader->RemoveKey("BITPIX");
  m_pHeader->InsertCard("BITPIX", FITSValue::Integer(16), "", 1);
  m_nBitPix = 16;
  // Limits in the order x from, x to, y from, y to, 30 pixels inside each edge: a width of 1000
  // gives 30 to 970.
  m_searchRegion[0] = 30;
  m_searchRegion[1] = m_nWidth - 30;
  m_searchRegion[2] = 30;
  m_searchRegion[3] = m_nHeight - 30;
  return IMG_LOAD_OK;
}

void CImgData::ReadHeaderValues() {
  const CFITSHeader& header = *m_pHeader;
  // A preset size replaces the header's only if both values are set; -1 stands for unset.
  if (m_nPresetWidth != -1 && m_nPresetHeight != -1) {
    m_nWidth = m_nPresetWidth;
    m_nHeight = m_nPresetHeight;
  } else {
    header.GetInt("NAXIS1", &m_nWidth);
    header.GetInt("NAXIS2", &m_nHeight);
  }
  header.GetObsTime(&m_dObsTime);

  const FilterBandSource& filters = GetFilterBandSource();
  std::string keyword, value;
  filters.ReadFilterValue(header, &keyword, &value);
  const FILTER_BANDS bands = filters.TranslateToBand(value);
  m_nFilterBand = bands.filterBand;
  m_nCatalogBand = bands.catalogBand;

  // FITS defines a physical value as BSCALE * stored + BZERO, so 1 and 0 leave the data unchanged
  // when the cards are absent.
  if (!header.GetDouble("BSCALE", &m_dBScale)) m_dBScale = 1;
  if (!header.GetDouble("BZERO", &m_dBZero)) m_dBZero = 0;
  header.GetDateParts(&m_dateParts);
  GetHeaderExposure(header, &m_dExposure);
  GetHeaderCCDTemperature(header, &m_dCCDTemperature);
}

bool CImgData::ReadPixelsIntoSlot(const std::string& path, int slot) {
  if (!m_pBufferBase || !m_pContext || slot < 0 || m_nWidth <= 0 || m_nHeight <= 0) return false;
  // The slot must lie wholly inside the global buffer.
  const uint64_t plane = static_cast<uint64_t>(m_nWidth) * static_cast<uint64_t>(m_nHeight);
  // Slot 2 of a 4000 x 3000 image needs 3 * 12,000,000 * 2 = 72,000,000 bytes. The factors are
  // widened to 64 bits before multiplying, so the product does not wrap at 32 bits.
  if ((static_cast<uint64_t>(slot) + 1) * plane * sizeof(uint16_t) > m_pContext->GetBufferBytes()) return false;
  // The offset uses this image's own size, so slots lie side by side without overlap only among
  // images of equal dimensions.
  m_pPixels = m_pBufferBase + plane * static_cast<uint64_t>(slot);

  FITS_FRAME frame;
  frame.path = path;
  FITS_READ_OVERRIDES overrides;
  const bool hasProfile = GetReadOverrides(&overrides);
  if (!ReadFITSFrameToUShort(&frame, m_pPixels, m_nWidth, m_nHeight, hasProfile ? &overrides : nullptr)) return false;
  FreeFITSFrame(&frame);
  return true;
}

// Returns false, with the overrides untouched, if there is no image context or no observatory
// defined; the reader then gets a null pointer instead of half-filled settings.
bool CImgData::GetReadOverrides(FITS_READ_OVERRIDES* overrides) const {
  if (!m_pImageContext) return false;
  bool defined = false;
  const OBSERVATORY_INFO profile = m_pImageContext->GetObservatoryCopy(&defined);
  if (!defined) return false;
  overrides->apply_qfactor = profile.apply_qfactor;
  overrides->value_qfactor = profile.value_qfactor;
  overrides->override_bscale = profile.override_bscale;
  overrides->value_bscale = profile.value_bscale;
  overrides->override_bzero = profile.override_bzero;
  overrides->value_bzero = profile.value_bzero;
  return true;
}

// Reads the file afresh instead of using m_pHeader, so it also picks up a solution written after
// the image was loaded. An unreadable file returns false before m_wcs is touched.
bool CImgData::LoadWCS(const std::string& path, bool /*allowLinear*/, bool /*allowSecondOrder*/) {
  // Every celestial TAN solution the record can carry is taken, whatever its order; the record
  // is cleared first, so a header without one leaves kind 0.
  CFITSHeader header;
  if (!header.ReadFile(path, false)) return false;
  return ReadWcsFromHeader(header, &m_wcs);
}

bool CImgData::LoadExposure(const std::string& path) { return ReadFITSExposure(path, &m_dExposure); }
