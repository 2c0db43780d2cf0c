// The star-information window's logic: its texts and the colour scale's star.
#include "viewer/star_info_dlg.h"

#include <cstring>

#include "astrometry/catalog_codes.h"
#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "viewer/star_color_ctrl.h"

namespace {

// The bands of the catalogue text in the order they are listed, with their slots in
// CATALOG_STAR::bandMag.
struct ListedBand {
  const char* name;
  int slot;
};
// Slot and list position differ at the end: BP is read from slot 11 but listed before G (9) and RP
// (10).
constexpr ListedBand kListedBands[] = {{"U", 0},  {"B", 1},  {"V", 2},  {"R", 3}, {"I", 4},  {"SG", 5},
                                       {"SR", 6}, {"SI", 7}, {"SZ", 8}, {"BP", 11}, {"G", 9}, {"RP", 10}};
constexpr int kSlotB = 1;
constexpr int kSlotV = 2;

// Magnitudes are stored in thousandths. The subtraction is done in int, so a star brighter in B
// than in V gets a negative index: 5000 and 5200 give -0.2.
double StarBV(const CATALOG_STAR& star) {
  return (static_cast<int>(star.bandMag[kSlotB]) - static_cast<int>(star.bandMag[kSlotV])) / 1000.0;
}

bool HasBands(const CATALOG_STAR& star) { return (star.flags & CATALOG_STAR_PHOTOMETRIC) != 0; }
bool HasBV(const CATALOG_STAR& star) { return (star.flags & CATALOG_STAR_HAS_BV) != 0; }

}  // namespace

CStarInfoDlg::CStarInfoDlg(StarInfoWindow* window, StarInfoHost* host)
    : m_spectralClasses(MakeSpectralClasses()), m_pWindow(window), m_pHost(host) {}

void CStarInfoDlg::SetColorStar(bool hasStar, double bv) {
  // Without a colour scale the call does nothing, and the texts can still be produced.
  if (CStarColorCtrl* ctrl = m_pWindow->GetStarColorCtrl()) ctrl->SetStar(hasStar, bv);
}

std::string CStarInfoDlg::FormatPositionLines(const std::string& catalog, double ra, double dec) {
  char raText[kRADecTextSize], decText[kRADecTextSize];
  FormatRADec(raText, true, false, false, false, ra);
  FormatRADec(decText, false, false, false, false, dec);
  return FormatText("Catalog=[%s]\r\nRA= %s\r\nDE=%s\r\n", catalog.c_str(), raText, decText);
}

// Besides building the text, this places the star on the colour scale when it has a B-V. It never
// removes an earlier marker; ShowStar does that before calling it.
std::string CStarInfoDlg::FormatCatalogStar(const CATALOG_STAR& star) {
  std::string text =
      FormatPositionLines(GetCatalogNameForCode(kFirstCatalogCode + star.kind, CATALOG_TEXT_MPC1992), star.ra, star.dec);
  if (HasBands(star)) {
    for (const ListedBand& band : kListedBands) {
      // A stored 0 means no magnitude in that band, so the band is left out. A stored 12345 is
      // printed as 12.345.
      if (star.bandMag[band.slot] == 0) continue;
      text += FormatText("\r\nMag(%2s)=[%7.3f]", band.name, star.bandMag[band.slot] / 1000.0);
    }
    if (HasBV(star)) {
      const double bv = StarBV(star);
      text += FormatText("\r\n  (B-V)=[%7.3f]", bv);
      SetColorStar(true, bv);
    }
  } else {
    text += FormatText("Mag(model fit)=%.3f", star.magnitude);
  }
  return text + "\r\n";
}

// The magnitude comes from the host's selected band when the star has photometry, else from the
// model fit. Class and temperature depend on the B-V flag alone, and the variable star's data is
// appended last.
std::string CStarInfoDlg::FormatStarDetails(const CATALOG_STAR& star, const VARIABLE_STAR* variable) {
  std::string text;
  if (HasBands(star)) {
    text = FormatText("Mag(selected band): %.3f\r\n", m_pHost->GetSelectedBandMagnitude(star));
  } else {
    text = "[Star only used for astrometry]\r\n" + FormatText("Mag(model fit): %.3f\r\n", star.magnitude);
  }
  if (HasBV(star)) {
    const double bv = StarBV(star);
    text += FormatText("Classification: %s\r\n", ClassifyStar(m_spectralClasses, bv).c_str());
    text += StarTemperatureText(bv);
  }
  if (variable != nullptr) text += FormatVariableStar(*variable);
  return text;
}

std::string CStarInfoDlg::FormatVariableStar(const VARIABLE_STAR& variable) {
  std::string text;
  // A period of 0 counts as unknown, which also avoids printing it as zero days and hours. A known
  // one is given in both units: 0.25 days is also 6.000 hours.
  if (variable.period != 0) {
    text += FormatText("Period: %.3f days\r\n", variable.period);
    text += FormatText("Period: %.3f hours\r\n", 24 * variable.period);
  } else {
    text += "Period: Unknown\r\n";
  }
  const VariableStarMagnitudes mags = SplitVariableStarMagnitudes(variable.max, variable.min);
  // The three magnitude lines share one rule: exactly 0 is shown as "Unknown".
  const auto line = [](const char* label, double value) {
    return value != 0 ? FormatText("%s: %.3f\r\n", label, value) : FormatText("%s: Unknown\r\n", label);
  };
  text += line("MagMin", mags.magMin);
  text += line("MagMax", mags.magMax);
  text += line("Amplitude", mags.amplitude);
  // The name field is NUL-terminated by its loader; the bound keeps a damaged record in its field.
  text += "Name: [" + std::string(variable.name, strnlen(variable.name, sizeof variable.name)) + "]\r\n";
  return text;
}

void CStarInfoDlg::ShowStar(const CATALOG_STAR* star, const VARIABLE_STAR* variable) {
  if (star == nullptr) {
    ShowVariableStar(variable);
    return;
  }
  // The marker is cleared first because FormatCatalogStar sets it again only for a star with a
  // B-V. Clearing it later would wipe the new marker, and not clearing it would leave the previous
  // star's.
  SetColorStar(false, 0);
  m_pWindow->SetCatalogText(FormatCatalogStar(*star));
  m_pWindow->SetDetailsText(FormatStarDetails(*star, variable));
  // The redraw comes last so that the scale is painted with the state set above.
  m_pWindow->RedrawStarColor();
}

void CStarInfoDlg::ShowVariableStar(const VARIABLE_STAR* variable) {
  // This form takes no B-V from the variable-star record, so the scale is shown without a star
  // marker.
  SetColorStar(false, 0);
  if (variable == nullptr) {
    m_pWindow->SetDetailsText("");
  } else {
    m_pWindow->SetCatalogText(FormatPositionLines("VSX", variable->ra, variable->dec) + "\r\n");
    m_pWindow->SetDetailsText(FormatVariableStar(*variable));
  }
  m_pWindow->RedrawStarColor();
}
