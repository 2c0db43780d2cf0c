/*
 * Writes small FITS images whose headers carry a TAN-SIP plate solution, and computes the sky
 * position of a pixel directly from the same settings. WriteSolvedFrame turns a SolvedFrame into
 * header cards and samples, and WriteSolvedFrameAround fills one for a given place and passes it
 * on. SolvedFrameSkyOf uses only ra0 and scale, so it matches a written header only while dec0,
 * crpix1 and crpix2 are 0.
 */
#include "support/solved_frame.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "support/fits_bytes.h"
#include "support/python_reference.h"

namespace testsupport {

namespace {

// Seventeen significant digits let a reader recover the same double. The longest result, with sign
// and exponent, fits well within the 40 bytes.
std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17G", value);
  return text;
}

std::string QuotedIsoTime(double t) { return "'" + IsoUtcText(t) + "'"; }

}  // namespace

void WriteSolvedFrame(const std::filesystem::path& path, const SolvedFrame& frame) {
  std::vector<std::string> cards = {
      FitsValueCard("SIMPLE", "T"),
      FitsValueCard("BITPIX", "16"),
      FitsValueCard("NAXIS", "2"),
      FitsValueCard("NAXIS1", std::to_string(frame.width)),
      FitsValueCard("NAXIS2", std::to_string(frame.height)),
      FitsValueCard("BZERO", "32768"),
      FitsValueCard("DATE-OBS", QuotedIsoTime(frame.start)),
      FitsValueCard("EXPTIME", Exact(frame.exposure)),
      FitsValueCard("CTYPE1", "'RA---TAN-SIP'"),
      FitsValueCard("CTYPE2", "'DEC--TAN-SIP'"),
      FitsValueCard("CRVAL1", Exact(frame.ra0)),
      FitsValueCard("CRVAL2", Exact(frame.dec0)),
      FitsValueCard("CRPIX1", Exact(frame.crpix1)),
      FitsValueCard("CRPIX2", Exact(frame.crpix2)),
      FitsValueCard("CD1_1", Exact(-frame.scale / 3600)),
      FitsValueCard("CD1_2", "0"),
      FitsValueCard("CD2_1", "0"),
      FitsValueCard("CD2_2", Exact(frame.scale / 3600)),
  };
  // The four polynomials get an order card and ten terms each, 44 cards in all. Zero terms leave
  // the plate a plain TAN projection.
  for (const char* poly : {"A", "B", "AP", "BP"}) {
    cards.push_back(FitsValueCard(std::string(poly) + "_ORDER", "3"));
    for (const char* term : {"0_0", "0_1", "1_0", "0_2", "0_3", "1_1", "1_2", "2_0", "2_1", "3_0"}) {
      cards.push_back(FitsValueCard(std::string(poly) + "_" + term, "0"));
    }
  }
  // Samples are stored signed and BZERO adds 32768 on reading, so value 1000 is written as -31768.
  std::vector<int16_t> samples(static_cast<size_t>(frame.width * frame.height),
                               static_cast<int16_t>(frame.value - 32768));
  // A short pixel list leaves the rest of the frame at value, and surplus entries are ignored.
  for (size_t i = 0; i < frame.pixels.size() && i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<int>(frame.pixels[i]) - 32768);
  }
  WriteBinaryFile(path, FitsHeaderBytes(cards) + PadToFitsBlock(BigEndianInt16(samples)));
}

void SolvedFrameSkyOf(const SolvedFrame& frame, double x, double y, double* ra, double* dec) {
  // Gnomonic projection about (ra0, 0): x = -tan(ra - ra0) / s and y = tan(dec) / cos(ra - ra0) / s
  // for s radians per pixel.
  const double deg = M_PI / 180;
  // With scale 1.5, x = 2400 gives 0.01745 on the tangent plane, about 0.9999 degrees, so ra drops
  // from 150 to about 149.0001. The dec line reads the ra just stored, so the order matters and
  // the two pointers must differ.
  const double perPixel = frame.scale / 3600 * deg;
  *ra = frame.ra0 - std::atan(x * perPixel) / deg;
  *dec = std::atan(y * perPixel * std::cos((*ra - frame.ra0) * deg)) / deg;
}

}  // namespace testsupport

namespace testsupport {

void WriteSolvedFrameAround(const std::filesystem::path& path, double ra, double dec, double start, double exposure) {
  SolvedFrame frame;
  frame.width = 200;
  frame.height = 150;
  frame.scale = 20;
  // At 20 arcseconds per pixel, 0.03 degrees is 5.4 rows, and 0.05 degrees is 9 columns at the
  // equator, fewer at higher declinations.
  frame.ra0 = ra + 0.05;
  frame.dec0 = dec - 0.03;
  // FITS pixels count from 1, so the middle of 200 columns is (1 + 200) / 2 = 100.5.
  frame.crpix1 = 100.5;
  frame.crpix2 = 75.5;
  frame.start = start;
  frame.exposure = exposure;
  WriteSolvedFrame(path, frame);
}

}  // namespace testsupport
