// CStarExtractionDlg, the logic of the star-extraction window: the extractor and bin factor
// chosen, and the stars that the last update found in the frame the image viewer shows, which the
// viewer also marks. Main thread.
#pragma once

#include <cstdint>

#include "astrometry/extracted_star.h"
#include "astrometry/star_extraction_host.h"
#include "core/wnd.h"

constexpr int kStarExtractionModeDefault = 0;   // the own detector pipeline
constexpr int kStarExtractionModeExtended = 1;  // libastrometry's image2xy
constexpr int kStarExtractionLevels = 10;       // bin or downsample factors 1 to 10

class CStarExtractionDlg : public CWnd {
 public:
  // The host is not owned and outlives this object.
  explicit CStarExtractionDlg(StarExtractionHost* host) : m_pHost(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  int GetMode() const { return m_iMode; }
  int GetDownsampleIndex() const { return m_iDownsample; }
  // Out-of-range choices are ignored.
  void SetMode(int mode);
  void SetDownsampleIndex(int index);

  // Extracts the stars of the viewer's current frame and redraws the viewer; false, the list
  // untouched, without an open viewer or without images.
  bool Update();
  // Centres the viewer on the star.
  void CenterOnStar(const EXTRACTED_STAR& star);

  const ExtractedStarList& GetStars() const { return m_stars; }

 private:
  ExtractedStarList m_stars;
  int m_iMode = kStarExtractionModeDefault;
  int m_iDownsample = 0;
  StarExtractionHost* m_pHost;  // not owned
};
