// Loading an image object: header values, pixels into the global buffer, and the plate solution
// from the header.
#include <cstddef>
#include <string>

#include "compute/gpu_context.h"
#include "image/filter_band_source.h"
#include "image/fits_file_info.h"
#include "image/fits_frame.h"
#include "image/img_data.h"

namespace {

bool IsSupportedBitPix(int bitpix) {
  return bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
}

// One SIP coefficient's keyword and its place in the record.
struct SipTerm {
  const char* polynomial;  // A, B, AP or BP
  const char* term;        // p_q
};

constexpr SipTerm kThirdOrderTerms[] = {
    {"A", "1_2"},  {"A", "2_1"},  {"B", "1_2"},  {"B", "2_1"},  {"AP", "1_2"}, {"AP", "2_1"},
    {"BP", "1_2"}, {"BP", "2_1"}, {"A", "3_0"},  {"A", "0_3"},  {"B", "0_3"},  {"B", "3_0"},
    {"AP", "0_3"}, {"AP", "3_0"}, {"BP", "0_3"}, {"BP", "3_0"}};
constexpr SipTerm kSecondOrderTerms[] = {
    {"A", "0_2"},  {"A", "1_1"},  {"A", "2_0"},  {"B", "0_2"},  {"B", "1_1"},  {"B", "2_0"},
    {"AP", "0_2"}, {"AP", "1_1"}, {"AP", "2_0"}, {"BP", "0_2"}, {"BP", "1_1"}, {"BP", "2_0"}};
constexpr SipTerm kLowOrderTerms[] = {
    {"A", "0_0"},  {"A", "0_1"},  {"A", "1_0"},  {"B", "0_0"},  {"B", "0_1"},  {"B", "1_0"},
    {"AP", "0_0"}, {"AP", "0_1"}, {"AP", "1_0"}, {"BP", "0_0"}, {"BP", "0_1"}, {"BP", "1_0"}};

double* SipSlot(WCS_SOLUTION* w, const SipTerm& t) {
  const std::string name(t.polynomial);
  double* poly = name == "A" ? w->A : name == "B" ? w->B : name == "AP" ? w->AP : w->BP;
  for (int k = 0; k < kSipTermCount; ++k) {
    if (std::string(kSipTermNames[k]) == t.term) return poly + k;
  }
  return nullptr;
}

// Reads the terms in order into the record, stopping at the first missing one; true when all
// were present. With `optional`, missing terms are skipped and keep the record's value.
template <size_t N>
bool ReadSipTerms(const CFITSHeader& header, const SipTerm (&terms)[N], bool optional, WCS_SOLUTION* w) {
  for (const SipTerm& t : terms) {
    double value = 0;
    if (!header.GetDouble(std::string(t.polynomial) + "_" + t.term, &value)) {
      if (optional) continue;
      return false;
    }
    *SipSlot(w, t) = value;
  }
  return true;
}

// CRPIX, CRVAL and the CD matrix in this order, stopping at the first missing one.
bool ReadLinearTerms(const CFITSHeader& header, WCS_SOLUTION* w) {
  const struct {
    const char* keyword;
    double* value;
  } linear[] = {{"CRPIX1", &w->CRPIX1}, {"CRPIX2", &w->CRPIX2}, {"CRVAL1", &w->CRVAL1}, {"CRVAL2", &w->CRVAL2},
                {"CD1_1", &w->CD1_1},   {"CD1_2", &w->CD1_2},   {"CD2_1", &w->CD2_1},   {"CD2_2", &w->CD2_2}};
  for (const auto& term : linear) {
    double value = 0;
    if (!header.GetDouble(term.keyword, &value)) return false;
    *term.value = value;
  }
  return true;
}

void ClearSip(WCS_SOLUTION* w) {
  for (double* poly : {w->A, w->B, w->AP, w->BP}) std::fill(poly, poly + kSipTermCount, 0.0);
}

}  // namespace

int CImgData::Load(const std::string& path, int slot, bool allowLinear, bool allowSecondOrder) {
  const int result = LoadPixels(path, slot);
  m_bHasWCS = LoadWCS(path, allowLinear, allowSecondOrder);
  if (m_bHasWCS) UpdateScaleAndRotation();
  return result;
}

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
  m_searchRegion[0] = 30;
  m_searchRegion[1] = m_nWidth - 30;
  m_searchRegion[2] = 30;
  m_searchRegion[3] = m_nHeight - 30;
  return IMG_LOAD_OK;
}

void CImgData::ReadHeaderValues() {
  const CFITSHeader& header = *m_pHeader;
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
  if ((static_cast<uint64_t>(slot) + 1) * plane * sizeof(uint16_t) > m_pContext->GetBufferBytes()) return false;
  m_pPixels = m_pBufferBase + plane * static_cast<uint64_t>(slot);

  FITS_FRAME frame;
  frame.path = path;
  FITS_READ_OVERRIDES overrides;
  const bool hasProfile = GetReadOverrides(&overrides);
  if (!ReadFITSFrameToUShort(&frame, m_pPixels, m_nWidth, m_nHeight, hasProfile ? &overrides : nullptr)) return false;
  FreeFITSFrame(&frame);
  return true;
}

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

bool CImgData::LowerOrdersAccepted() const {
  return m_pImageContext && m_pImageContext->AreLowerOrderSolutionsAccepted();
}

bool CImgData::LoadWCS(const std::string& path, bool allowLinear, bool allowSecondOrder) {
  CFITSHeader header;
  if (!header.ReadFile(path, false)) return false;
  // The record holds only what this header says; terms it lacks are zero.
  WcsClear(&m_wcs);
  if (!ReadLinearTerms(header, &m_wcs)) return false;

  if (ReadSipTerms(header, kThirdOrderTerms, false, &m_wcs) &&
      ReadSipTerms(header, kSecondOrderTerms, false, &m_wcs)) {
    ReadSipTerms(header, kLowOrderTerms, true, &m_wcs);
    m_wcs.kind = WCS_KIND_SIP3;
  } else {
    const bool lowerAllowed = allowLinear || LowerOrdersAccepted();
    if (lowerAllowed || allowSecondOrder) {
      if (ReadSipTerms(header, kSecondOrderTerms, false, &m_wcs)) {
        ReadSipTerms(header, kLowOrderTerms, true, &m_wcs);
        m_wcs.kind = WCS_KIND_SIP2;
      } else if (lowerAllowed) {
        ClearSip(&m_wcs);
        m_wcs.kind = WCS_KIND_LINEAR;
      }
    }
  }
  if (m_wcs.kind == WCS_KIND_NONE) return false;
  WcsInvertCD(&m_wcs);
  return true;
}

bool CImgData::LoadExposure(const std::string& path) { return ReadFITSExposure(path, &m_dExposure); }

bool CImgData::LoadCCDTemperature(const std::string& path) {
  return ReadFITSCCDTemperature(path, &m_dCCDTemperature);
}
