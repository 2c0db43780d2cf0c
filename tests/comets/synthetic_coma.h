// The comet tests' field: the sample frame's catalogue, a synthetic coma added to a frame (surface
// brightness 4000 / rho counts per pixel out to 60 px round a centre pixel, rho at least 0.5,
// clipped at 65535), and photutils' magnitudes of the growth curve's circles on it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "comets/coma_radius_result.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace testsupport {

inline void AddSyntheticComa(uint16_t* pixels, int width, int height, int cx, int cy) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double rho = std::max(0.5, std::hypot(x - cx, y - cy));
      if (rho > 60) continue;
      uint16_t& v = pixels[static_cast<size_t>(y) * width + x];
      v = static_cast<uint16_t>(std::min(65535.0, v + std::round(4000.0 / rho)));
    }
  }
}

// The sample's Gaia EDR3 catalogue loaded and reduced for frame 0; null when it did not load.
inline std::unique_ptr<StarCatalog> LoadSampleCatalog(DemoFieldSet& set) {
  auto catalog = std::make_unique<StarCatalog>(nullptr);
  catalog->SetSettings(CatalogTestSettings(
      kCatalogKindEDR3, false,
      (std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "catalog" / "gaia_edr3").string()));
  if (!catalog->LoadCatalogForImages(set.Images()) || !catalog->ReduceStarsForImage(&set.Frame(0))) return nullptr;
  return catalog;
}

// For each row, the magnitude photutils gives for the exact circle of the same area as the
// aperture routine's (radius sqrt(r^2 + r + 1/3), same centre, fixed sky): 25 - 2.5 log10(flux), the
// sample catalogue's G. Empty, with `error` set, when the reference did not run.
inline std::vector<double> PhotutilsComaMagnitudes(const std::vector<uint16_t>& comet, int width, int height, int cx,
                                                   int cy, double sky, const std::vector<COMA_RADIUS_RESULT>& rows,
                                                   std::string* error) {
  TempDir dir;
  WriteBinaryFile(dir / "comet.raw", LittleEndian16(comet.data(), comet.size()));
  std::vector<std::string> args = {(dir / "comet.raw").string(), std::to_string(width), std::to_string(height),
                                   std::to_string(cx), std::to_string(cy), std::to_string(sky)};
  for (const COMA_RADIUS_RESULT& row : rows) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", std::sqrt(row.radiusPx * row.radiusPx + row.radiusPx + 1.0 / 3.0));
    args.push_back(text);
  }
  const platform::ChildResult py = RunPythonScript(FixtureDir() / "comets" / "coma_flux_reference.py", args);
  if (!py.Succeeded()) {
    *error = py.err + py.error;
    return {};
  }
  std::vector<double> magnitudes;
  for (double flux : NumbersOf(py.out)) magnitudes.push_back(25.0 - 2.5 * std::log10(flux));
  return magnitudes;
}

}  // namespace testsupport
