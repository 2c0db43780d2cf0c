// CImgData's plate-solution grids: the sky grid of a reference image, the per-image coordinate
// grids that the registration kernels resample through, the plate solution read again from the
// header and the times of parts of the frame table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/frame_range_times.h"
#include "image/grid_sampling.h"
#include "image/img_data.h"
#include "image/wcs_header_reader.h"
#include "platform/dispatch.h"

namespace {

constexpr double kSkyGridUnit = 1e7;        // fixed-point steps per degree
constexpr double kSkyGridDecOffset = 1e9;   // Dec + 100 degrees keeps the value unsigned
constexpr float kNoCoordinate = -1e9f;      // a node an image has no position for

uint32_t ToSkyFixed(double value) { return static_cast<uint32_t>(value + 0.5); }

double RaIntoCircle(double ra) {
  ra = std::fmod(ra, 360.0);
  return ra < 0 ? ra + 360.0 : ra;
}

// Grid nodes along an axis of `size` pixels.
int GridNodes(int size, int scale) { return static_cast<int>(static_cast<double>(scale) * size / kWcsGridStep) + 1; }

// Gives the memory of a pair of grids back.
template <typename T>
void ReleaseGridPair(std::vector<T>& first, std::vector<T>& second) {
  std::vector<T>().swap(first);
  std::vector<T>().swap(second);
}

// Pixel index coordinate (i at the centre of pixel i) to the plate solution's FITS pixel.
constexpr double kFitsPixelOffset = 1.0;

}  // namespace

void CImgData::GetSkyGridSize(int* gridWidth, int* gridHeight) const {
  *gridWidth = m_nSkyGridWidth;
  *gridHeight = m_nSkyGridHeight;
}

void CImgData::FreeSkyCoordGrids() {
  ReleaseGridPair(m_skyGridRa, m_skyGridDec);
  m_nSkyGridWidth = m_nSkyGridHeight = 0;
}

bool CImgData::BuildSkyGrid() {
  FreeSkyCoordGrids();
  if (!m_bHasWCS || m_nWidth <= 0 || m_nHeight <= 0) return false;
  const int scale = std::max(m_nGridScale, 1);
  const int gw = GridNodes(m_nWidth, scale), gh = GridNodes(m_nHeight, scale);
  const size_t nodes = static_cast<size_t>(gw) * static_cast<size_t>(gh);
  m_skyGridRa.resize(nodes);
  m_skyGridDec.resize(nodes);
  const double spacing = static_cast<double>(kWcsGridStep) / scale;
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c < gw; ++c) {
      const auto sky = WcsPixelToSky(m_wcs, spacing * c + kFitsPixelOffset, spacing * r + kFitsPixelOffset);
      const size_t node = static_cast<size_t>(r) * gw + c;
      // 360 itself would leave the unsigned range after rounding up; it is RA 0.
      const uint32_t ra = ToSkyFixed(RaIntoCircle(sky[0]) * kSkyGridUnit);
      m_skyGridRa[node] = ra >= static_cast<uint32_t>(360 * kSkyGridUnit) ? 0 : ra;
      m_skyGridDec[node] = ToSkyFixed(sky[1] * kSkyGridUnit + kSkyGridDecOffset);
    }
  }
  m_nSkyGridWidth = gw;
  m_nSkyGridHeight = gh;
  return true;
}

bool CImgData::SkyAtGridPoint(double x, double y, double* ra, double* dec) const {
  *ra = *dec = 0;
  if (m_skyGridRa.empty() || m_nSkyGridWidth <= 0 || m_nSkyGridHeight <= 0) return false;
  const int scale = std::max(m_nGridScale, 1);
  const double u = x * scale / kWcsGridStep, v = y * scale / kWcsGridStep;
  const int gw = m_nSkyGridWidth, gh = m_nSkyGridHeight;
  *dec = (SampleGridBilinearU32(m_skyGridDec.data(), gw, gh, u, v) - kSkyGridDecOffset) / kSkyGridUnit;
  // RA is interpolated as offsets from the nearest corner node, each brought within +-180
  // degrees of it, so that a field across RA 0 does not average 0 and 360.
  // The cell is the one the Dec sampler takes: clamped to the last, so that the pixels between the
  // last node and the far edge are extrapolated from it.
  const int c0 = std::clamp(static_cast<int>(u), 0, std::max(gw - 2, 0));
  const int r0 = std::clamp(static_cast<int>(v), 0, std::max(gh - 2, 0));
  const double base = m_skyGridRa[static_cast<size_t>(r0) * gw + c0] / kSkyGridUnit;
  const double fu = u - c0, fv = v - r0;
  double sum = 0;
  const int dc[4] = {0, 1, 0, 1}, dr[4] = {0, 0, 1, 1};
  const double weight[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  for (int k = 0; k < 4; ++k) {
    const int c = c0 + dc[k], r = r0 + dr[k];
    if (weight[k] == 0 || c >= gw || r >= gh) continue;
    double offset = m_skyGridRa[static_cast<size_t>(r) * gw + c] / kSkyGridUnit - base;
    if (offset > 180) offset -= 360;
    if (offset < -180) offset += 360;
    sum += weight[k] * offset;
  }
  *ra = RaIntoCircle(base + sum);
  return true;
}

void CImgData::FreeCoordGrid() {
  ReleaseGridPair(m_coordGridX, m_coordGridY);
  m_nCoordGridWidth = m_nCoordGridHeight = 0;
}

bool CImgData::BuildCoordGridFrom(const CImgData& reference, double offset) {
  FreeCoordGrid();
  if (!m_bHasWCS || reference.m_skyGridRa.empty()) return false;
  const int gw = reference.m_nSkyGridWidth, gh = reference.m_nSkyGridHeight;
  const size_t nodes = static_cast<size_t>(gw) * static_cast<size_t>(gh);
  m_coordGridX.resize(nodes);
  m_coordGridY.resize(nodes);
  const double spacing = static_cast<double>(kWcsGridStep) / std::max(reference.m_nGridScale, 1);
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c < gw; ++c) {
      double ra = 0, dec = 0;
      reference.SkyAtGridPoint(spacing * c, spacing * r, &ra, &dec);
      const auto pixel = WcsSkyToPixel(m_wcs, ra, dec);
      const size_t node = static_cast<size_t>(r) * gw + c;
      m_coordGridX[node] = static_cast<float>(pixel[0] - kFitsPixelOffset + offset);
      m_coordGridY[node] = static_cast<float>(pixel[1] - kFitsPixelOffset + offset);
    }
  }
  m_nCoordGridWidth = gw;
  m_nCoordGridHeight = gh;
  return true;
}

void CImgData::GetCoordGrid(const float** x, const float** y, int* gridWidth, int* gridHeight, int* step) const {
  *x = m_coordGridX.empty() ? nullptr : m_coordGridX.data();
  *y = m_coordGridY.empty() ? nullptr : m_coordGridY.data();
  *gridWidth = m_nCoordGridWidth;
  *gridHeight = m_nCoordGridHeight;
  *step = kWcsGridStep;
}

void CImgData::FreeFrameCoordGrids() {
  ReleaseGridPair(m_frameGridX, m_frameGridY);
}

bool CImgData::BuildFrameCoordGrids(const CImgData& reference, const std::vector<CImgData*>& images,
                                    const float** x, const float** y, int* gridWidth, int* gridHeight, int* step,
                                    int blocks) {
  FreeFrameCoordGrids();
  *x = *y = nullptr;
  *gridWidth = *gridHeight = 0;
  *step = kWcsGridStep;
  if (reference.m_skyGridRa.empty()) return false;
  const int gw = reference.m_nSkyGridWidth, gh = reference.m_nSkyGridHeight;
  const size_t block = static_cast<size_t>(gw) * static_cast<size_t>(gh);
  m_frameGridX.assign(block * images.size(), kNoCoordinate);
  m_frameGridY.assign(block * images.size(), kNoCoordinate);
  const double spacing = static_cast<double>(kWcsGridStep) / std::max(reference.m_nGridScale, 1);
  blocks = std::max(blocks, 1);
  auto fillRows = [&](int b) {
    for (int r = b; r < gh; r += blocks) {
      for (int c = 0; c < gw; ++c) {
        double ra = 0, dec = 0;
        reference.SkyAtGridPoint(spacing * c, spacing * r, &ra, &dec);
        for (size_t j = 0; j < images.size(); ++j) {
          const CImgData* image = images[j];
          if (image == nullptr || !image->HasWCS()) continue;
          const auto pixel = WcsSkyToPixel(image->m_wcs, ra, dec);
          const size_t node = j * block + static_cast<size_t>(r) * gw + c;
          m_frameGridX[node] = static_cast<float>(pixel[0] - kFitsPixelOffset);
          m_frameGridY[node] = static_cast<float>(pixel[1] - kFitsPixelOffset);
        }
      }
    }
  };
  platform::DispatchGroup group;
  for (int b = 0; b < blocks; ++b) group.Async([&fillRows, b] { fillRows(b); });
  group.Wait();
  *x = m_frameGridX.data();
  *y = m_frameGridY.data();
  *gridWidth = gw;
  *gridHeight = gh;
  return true;
}

bool CImgData::ReloadWCS() {
  if (!m_pHeader) return false;
  // The file, not the header in memory: a plate solve writes its solution into the file.
  m_bHasWCS = LoadWCS(m_szPath, true, true);
  if (m_bHasWCS) UpdateScaleAndRotation();
  return m_bHasWCS;
}

bool CImgData::GetFrameSubsetTimes(int part, int parts, int timeMode, double* midTime, double* weightedTime) const {
  int first = 0, last = -1;
  GetPartitionRange(m_nFrameCount, part, parts, &first, &last);
  return ComputeFrameRangeTimes(first, last, m_pFrames.get(), m_nFrameCount, timeMode, midTime, weightedTime);
}
