// CStarInfoDlg, the logic of the star-information window: the catalogue text and the derived
// details (spectral class, temperature, variable-star data) of the star picked in the viewer, and
// the star's place on the colour scale. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "core/wnd.h"
#include "photometry/variable_star.h"
#include "viewer/star_info_window.h"
#include "viewer/star_spectral_class.h"

class CStarInfoDlg : public CWnd {
 public:
  // The window and the host outlive this object (the window owns it).
  CStarInfoDlg(StarInfoWindow* window, StarInfoHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // Either star may be null. With a catalogue star both texts describe it (and the variable star's
  // details follow); with only a variable star the variable-star form is shown; with neither the
  // details are emptied and the catalogue text kept.
  void ShowStar(const CATALOG_STAR* star, const VARIABLE_STAR* variable);
  void ShowVariableStar(const VARIABLE_STAR* variable);

  std::string FormatCatalogStar(const CATALOG_STAR& star);
  std::string FormatStarDetails(const CATALOG_STAR& star, const VARIABLE_STAR* variable);
  static std::string FormatVariableStar(const VARIABLE_STAR& variable);

  const std::vector<SpectralClass>& GetSpectralClasses() const { return m_spectralClasses; }

 private:
  // "Catalog=[name]\r\nRA= ..\r\nDE=..\r\n".
  static std::string FormatPositionLines(const std::string& catalog, double ra, double dec);
  void SetColorStar(bool hasStar, double bv);

  std::vector<SpectralClass> m_spectralClasses;
  StarInfoWindow* m_pWindow;  // not owned
  StarInfoHost* m_pHost;      // not owned
};
