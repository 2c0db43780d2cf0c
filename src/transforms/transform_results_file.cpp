// Writing the transform results file.
#include "transforms/transform_results_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "core/check_updates_dlg.h"
#include "core/file_utils.h"
#include "core/status_log.h"
#include "transforms/transform_text.h"

namespace {

// Builds the results file in two stages. WriteResultsHeader gathers the "#" lines of the input
// text, swaps in the current coefficient lines and replaces the file; WriteResultRows then appends
// what FormatResultRow makes of each observation. The header must be written first, since it
// discards what the file held. A row depends on the result and transformed flag left by the solver
// and on the comparison stars that findCompStars looks up.
constexpr const char* kReplacedCoefficientNames[] = {
    "Tub",   "Tu_ub",    "Tb_ub",    "Tbv",      "Tb_bv", "Tv_bv",    "Tvr",      "Tv_vr",    "Tr_vr",    "Tvi",
    "Ti_vi", "Tv_vi",    "Tr_vi",    "Tri",      "Tr_ri", "Ti_ri",    "Tsusg",    "Tsu_susg", "Tsg_susg", "Tsgsr",
    "Tsg_sgsr", "Tsr_sgsr", "Tsrsi", "Tsr_srsi", "Tsi_srsi", "Tsisz", "Tsi_sisz", "Tsz_sisz"};

// Output longer than 63 characters is cut to fit the buffer.
std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string CoefficientLines(const TransformCoefTable& coefficients) {
  std::string out;
  // The map iterates by ascending index. Value 1.02 with error 0.005 at index 3 becomes "#Tbv=
  // 1.0200, +/- 0.0050".
  for (const auto& [index, coef] : coefficients) {
    char line[160];
    std::snprintf(line, sizeof line, "#%s= %.4f, +/- %.4f\r\n", CoefficientNameFromIndex(index), coef.value, coef.error);
    out += line;
  }
  return out;
}

}  // namespace

// The "#" must stand right before the name, but more text may follow it: "#Tbv= 1.02" matches and
// "Tbv= 1.02" does not.
bool IsReplacedCoefficientLine(const std::string& line) {
  const std::string lower = ToLowerAscii(line);
  return std::any_of(std::begin(kReplacedCoefficientNames), std::end(kReplacedCoefficientNames),
                     [&](const char* name) { return lower.find("#" + ToLowerAscii(name)) != std::string::npos; });
}

void WriteResultsHeader(const std::string& inputPath, const std::string& outPath, const TransformCoefTable& coefficients) {
  std::string input;
  std::string text;
  if (!ReadTextFile(inputPath, input)) {
    // The text stays empty here, and the write below still replaces the previous results with it.
    AddStatus("Unable to open input file for reading", true);
  } else {
    bool coefficientsWritten = false;
    ForEachLinePiece(input, [&](const std::string& piece) {
      if (piece.empty() || piece[0] != '#') return;
      const std::string lower = ToLowerAscii(piece);
      // Tested before "#name", so a line holding both is replaced by the software line.
      if (lower.find("#software") != std::string::npos) {
        text += std::string("#SOFTWARE=Norvex ") + kRunningVersion + "\r\n";
      } else if (lower.find("#name") != std::string::npos) {
        // The coefficient lines go directly before the first "#name" line; later such lines are
        // copied without them.
        if (!coefficientsWritten) text += CoefficientLines(coefficients);
        coefficientsWritten = true;
        text += piece;
      } else if (!IsReplacedCoefficientLine(piece)) {
        text += piece;
      }
    });
    // Input without a "#name" line gets the coefficient lines at the end.
    if (!coefficientsWritten) text += CoefficientLines(coefficients);
  }
  // The header replaces the previous results as a whole; the rows are appended to it.
  if (!WriteTextAtomic(outPath, text)) {
    AddStatus("Unable to open output file for writing", true);
  }
}

std::string FormatResultRow(const TRANSFORM_OBS& obs, const std::string& delimiter,
                            const SETTINGS_APPLY_TRANSFORMS& settings, const CompStarLookup& findCompStars) {
  const VSP_CHART_STAR* comp = nullptr;
  const VSP_CHART_STAR* check = nullptr;
  const bool haveComp = findCompStars(obs, &comp, &check) && comp;
  std::string out;
  if (settings.showInputLines) out += "#" + obs.line + "\r\n";
  // A row needs both a comparison star and a finished solve; comp is dereferenced below on the
  // strength of this test.
  if (!haveComp || !obs.transformed) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "#Unable to find suitable transform (or missing a coefficient) for observation with date %.5f\r\n",
                  obs.date);
    return out + line;
  }
  const int band = obs.band;
  const double compRef = comp->magnitude[band];
  const std::string& D = delimiter;
  out += obs.name + D + Printf("%.6f", obs.date) + D + Printf("%.3f", obs.result) + D + Printf("%.3f", obs.error) + D +
         GetFilterIndexName(band) + D + "YES" + D + obs.type + D + obs.compName + D +
         (ContainsIgnoringCase("ENSEMBLE", obs.compName) ? std::string("na") : Printf("%.3f", obs.compMagnitude)) + D +
         obs.checkName + D +
         (ContainsIgnoringCase("na", obs.checkName) ? std::string("na") : Printf("%.3f", obs.checkMagnitude)) + D +
         (obs.airmass == 0 ? std::string("na") : Printf("%.4f", obs.airmass)) + D + obs.group + D + obs.chart + D +
         obs.notes;
  if (settings.appendNotes && ContainsIgnoringCase("VMAGINS", obs.notes)) {
    // Takes the comparison star's zero point off again: magnitude 12.5, reference 11.0 and
    // compMagnitude -7.0 give 12.5 - 11.0 - 7.0 = -5.5.
    const double instrumental = obs.magnitude - compRef + obs.compMagnitude;
    char block[400];
    // A missing check star does not stop the row; its two fields then read 0.000.
    std::snprintf(block, sizeof block, "|VMAGINS=%.3f|VERR=%.3f|CREFMAG=%.3f|CREFERR=%.3f|KREFMAG=%.3f|KREFERR=%.3f",
                  instrumental, obs.error, compRef, comp->error[band], check ? check->magnitude[band] : 0.0,
                  check ? check->error[band] : 0.0);
    out += block;
  }
  return out + "\r\n";
}

void WriteResultRows(const std::string& outPath, const std::vector<TRANSFORM_OBS*>& observations,
                     const std::string& delimiter, const SETTINGS_APPLY_TRANSFORMS& settings,
                     const CompStarLookup& findCompStars) {
  // Append mode keeps the header already in the file, and binary mode leaves the "\r\n" of the
  // rows as formatted.
  std::ofstream out(outPath, std::ios::binary | std::ios::app);
  if (!out) {
    AddStatus("Unable to open results file for writing.", true);
    return;
  }
  for (const TRANSFORM_OBS* obs : observations) out << FormatResultRow(*obs, delimiter, settings, findCompStars);
}
