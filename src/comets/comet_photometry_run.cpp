// A whole coma photometry run, from the check measurement to the results file.
#include "comets/comet_photometry_run.h"

#include <cmath>

#include "image/img_data.h"

// Measures the comet in a fixed order on the calling thread and turns the numbers into the results
// file. A small-aperture check comes first and gates the rest. The growth curve, the squares and
// the 10,000 km circle then go through the same measure helper, which collects error texts in
// out.messages; a failure among these does not stop the run. The ICQ line is formatted near the
// end because it takes its magnitude, coma diameter and extinction code from the growth curve.
CometRunOutcome RunCometPhotometry(const CometRunInputs& in, GrowthCurveSink* sink) {
  CometRunOutcome out;
  const auto measure = [&](double radius, double deadZone, double sky, double fixedSky, double k,
                           CompStarList* stars) {
    std::string error;
    const ComaMeasurement m = MeasureComa(in.images, radius, deadZone, sky, fixedSky, k, stars, &error);
    if (!m.ok && !error.empty()) out.messages.push_back(error);
    return m;
  };

  CompStarList checkStars;
  const ComaMeasurement check = measure(4, 2, 9, -1, 0, &checkStars);
  // A failed check returns before anything is written, so the results file of an earlier run stays
  // as it was.
  if (!check.ok) return out;
  out.checkMeasured = true;
  if (const CImgData* reference = in.images.context.reference) {
    out.fwhmArcsec = MedianStarFWHM(checkStars, in.images.cometPixels, reference->GetWidth(), reference->GetHeight(),
                                    in.backgroundMedian, in.growth.arcsecPerPixel);
  }

  CompStarList compStars;
  out.growth = MeasureGrowthCurve(
      in.growth,
      [&](double r, double d, double s, double f, double k) { return measure(r, d, s, f, k, &compStars); }, sink);
  if (out.growth.skyFailed) out.messages.push_back("The sky could not be measured in the sky annulus.");
  // The callback above passes compStars to the measurements, so magnitudes can be collected only
  // once the curve is done.
  if (in.compStarMagnitude) {
    std::vector<double> magnitudes;
    for (const COMP_STAR& star : compStars) magnitudes.push_back(in.compStarMagnitude(star));
    out.compStarMag = FindCompStarMag(magnitudes, out.growth.magnitude);
  }

  const double p = in.growth.arcsecPerPixel;
  const SETTINGS_COMET_PHOTOMETRY& s = in.growth.settings;
  FocasReport report = in.report;
  for (size_t i = 0; i < report.squares.size(); ++i) {
    const ComaMeasurement m = measure(SquareEquivalentRadius(10.0 * i + 10.0, p), 2, 9, -1, 0, nullptr);
    // A failed square gets default values, so the squares after it keep their columns.
    report.squares[i] = m.ok ? FocasMagnitude{m.magnitude, m.magError} : FocasMagnitude{};
  }
  report.snr4 = check.snr;
  report.fwhmArcsec = out.fwhmArcsec;
  double zeroPoint = in.zeroPoint;
  if (in.computeZeroPoint && !in.computeZeroPoint(&zeroPoint, &out.zeroPointWarning)) {
    // Replaces whatever the failed call left in zeroPoint. With 20 and a background median of 100,
    // the sky brightness below is 20 - 2.5 * 2 = 15.
    zeroPoint = 20.0;
    if (out.zeroPointWarning.empty()) out.zeroPointWarning = "The zero point could not be computed.";
  }
  report.skyBrightness = zeroPoint - 2.5 * std::log10(in.backgroundMedian);
  report.deltaAU = s.deltaAU;
  report.rAU = s.rAU;
  // The circle of 10,000 km radius at the comet.
  const double aperture = AfrhoApertureOf10000Km(p, s.deltaAU);
  // The aperture is a diameter in arcsec; dividing by twice the scale gives the radius in pixels.
  const ComaMeasurement tenK = measure(aperture / (2.0 * p), 2, 9, -1, 0, nullptr);
  report.afrho = MakeFocasAfrhoRow(p, s.deltaAU, s.rAU, in.growth.sunMagnitude, tenK.ok,
                                   {tenK.magnitude, tenK.magError});
  report.includeMagErr = in.icq.includeMagErr;
  report.includeFluxValue = in.icq.includeFluxValue;
  report.growth = out.growth.rows;

  ICQLineInputs line = in.icqLine;
  line.extinctionCode = out.growth.extinctionCode;
  line.magnitude = out.growth.magnitude;
  line.magError = out.growth.magError;
  line.comaDiameterArcmin = out.growth.comaDiameterArcmin;
  line.compStarMag = out.compStarMag;
  report.icqLine = FormatICQLine(line, in.icq);

  std::string error;
  out.written = WriteFocasReportFile(FormatFocasReport(report), &error);
  if (!out.written) out.messages.push_back("Failed to open FoCAS report file for writing (1).");
  return out;
}
