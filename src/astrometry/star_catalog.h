// The star-catalogue manager: loads the reference stars around the first image from a local
// catalogue tree, reduces them to the image (optionally the brightest star per region) and keeps
// the field and photometric lists that photometry, tracking and reports look stars up in.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "astrometry/local_gaia_edr3.h"
#include "astrometry/settings_starcatalog.h"
#include "image/wcs_solution.h"

class CImgData;
class ImageContext;

// The region of one load.
struct CATALOG_QUERY {
  CImgData* image = nullptr;
  double centerRa = 0, centerDec = 0;  // degrees
  double size = 0;                     // degrees: twice the largest distance from the centre
  double years = 0;                    // from the catalogue's epoch to the observation
  double minMag = 0, maxMag = 0;
};

// Kinds of the progress hook, as the generic progress window takes them.
enum CatalogProgressKind { kCatalogProgressShow = 0, kCatalogProgressMin = 1, kCatalogProgressMax = 2,
                           kCatalogProgressTitle = 3, kCatalogProgressPos = 4, kCatalogProgressHide = 5 };

class StarCatalog {
 public:
  // progress(kind, value, title): title only with kCatalogProgressTitle.
  using ProgressHook = std::function<void(int kind, int value, const std::string& title)>;
  using AbortHook = std::function<bool()>;

  // context: the loaded images the catalogue is loaded and reduced for (may be null).
  explicit StarCatalog(ImageContext* context);
  // A manager for the same context with copies of the reduced records, the two lists rebuilt
  // from their flags and a copy of the settings; query and colour flag start fresh.
  std::unique_ptr<StarCatalog> Clone() const;

  // Settings. GetSettings gives null while they are not valid, with warn after the notice
  // "Star catalog settings need to be updated\r\nPlease go to Settings->Star Catalog".
  bool ReloadSettings();
  const SETTINGS_STARCATALOG* GetSettings(bool warn) const;
  void SetSettings(const SETTINGS_STARCATALOG& settings) { m_settings = settings; }
  int GetKind() const { return m_settings.kind; }
  // The name of the settings' catalogue in a text style 100 ... 102; "Unknown" otherwise.
  std::string GetCurrentCatalogName(int style) const;
  // UTC seconds since 1970 of the settings' catalogue epoch; 0, after an error notice, for an
  // unknown kind.
  int64_t GetCatalogEpoch() const;

  // Loads the stars around the context's first image; false, after a notice, when the settings
  // are not valid, no image is loaded or the load failed.
  bool LoadCatalog();
  bool LoadCatalogForImages(const std::vector<CImgData*>& images);
  // Reduces the loaded stars to the first image and rebuilds the lists; false when too few
  // photometric stars remain (unless that check is off).
  bool ReduceStars();
  bool ReduceStarsForImage(CImgData* image);
  // Keeps the stars whose pixel lies on the image; with regionSize > 0 only the brightest of each
  // whole region of regionSize pixels (photometric stars before the others).
  void ReduceToImage(const std::string& title, const WCS_SOLUTION& wcs, int width, int height, int regionSize);
  // Adds one star from a loader; bands[0 ... 10] are slots 1 ... 11 (0 = no value).
  void AddStar(int bandIndex, int kind, double ra, double dec, double minMag, double maxMag, double fallback,
               const double bands[11]);
  void ClearStars();
  // Replaces the reduced stars (a chart merged in) and rebuilds the field and photometric lists
  // from their flags; pointers into the old lists are no longer valid.
  void ReplaceReducedStars(CatalogStarList stars);
  bool HasStars() const { return !m_reduced.empty(); }

  const CatalogStarList& GetReducedStars() const { return m_reduced; }
  const CatalogStarRefs& GetFieldStars() const { return m_field; }
  const CatalogStarRefs& GetPhotometricStars() const { return m_photometric; }
  const CATALOG_QUERY& GetQuery() const { return m_query; }
  bool HasEDR3Colours() const { return m_edr3Colours; }

  // The band code for an image's catalogue band: the image's own when the match-filter flag is
  // set and the kind offers it, else the settings' band; -1 when neither applies.
  int GetImageCatalogBandCode(int imageCatalogBand) const;
  // The filter code for an image's filter band: the image's own when the match-filter flag is set
  // and it is 100 or more, else 100 + the settings' filter index (-1 beyond 13).
  int GetImageFilterBandCode(int imageFilterBand) const;
  // The magnitude of a star in a band code (its slot), else its working magnitude when it stands
  // for every band, else 0.
  static double GetStarMagnitude(const CATALOG_STAR& star, int bandCode);

  // Online loads: the VizieR download window is shown and hidden, and its text set, through
  // these hooks (called from the loading thread).
  using VizierShowHook = std::function<void(bool show)>;
  using VizierTextHook = std::function<void(const std::string& text)>;
  void SetVizierHooks(VizierShowHook show, VizierTextHook text) {
    m_vizierShow = std::move(show);
    m_vizierText = std::move(text);
  }
  // Asks the controller to load the catalogue again, without waiting (after the settings
  // changed); false when no controller is attached or it refused.
  using ControllerLoadHook = std::function<bool()>;
  void SetControllerLoadHook(ControllerLoadHook hook) { m_controllerLoad = std::move(hook); }
  bool LoadStarCatalogViaController() { return m_controllerLoad && m_controllerLoad(); }
  // The download window's Cancel: ends a running VizieR transfer (any thread).
  void CancelVizierQuery() { m_vizierCancel = true; }
  // Queries the settings' VizieR mirror for the stored query's box and parses the reply into the
  // list; false after a failed, cancelled or unusable download.
  bool StartVizierQuery();
  bool QueryVizier(const std::string& host, int radius, double ra, double dec);
  // Parses a saved reply ("vizier_results.txt") for the stored query's image; false when there is
  // no image or the file cannot be read.
  bool ParseVizierFile(const std::string& path, double years, double minMag, double maxMag);
  // The reply file in the application-data folder.
  static std::string VizierResultsPath();

  void SetProgressHook(ProgressHook hook) { m_progress = std::move(hook); }
  void SetAbortHook(AbortHook hook) { m_abort = std::move(hook); }
  // Why the last load or reduction failed, in the words of its first notice; empty after success.
  const std::string& GetLastError() const { return m_lastError; }

 private:
  // Keeps the first failure of a load as its reason.
  void NoteFailure(const std::string& text);
  bool LoadLocalCatalog();
  using TreeReader = std::function<LocalTreeResult(const std::string& folder, const LOCAL_CATALOG_QUERY& query,
                                                   const LocalStarSink& sink, std::string* error)>;
  // Reads kind's tree for the stored query with the load's progress window and abort; false after
  // the notices of a failure, an abort or a declination outside the catalogue's coverage.
  bool LoadLocalTree(int kind, const std::string& title, const std::string& name, const TreeReader& read);
  bool IsInsideCoverage(int kind);
  bool LoadLocalUCAC4();
  void RebuildLists();
  void Progress(int kind, int value, const std::string& title = std::string()) const;

  bool m_edr3Colours = false;
  CatalogStarRefs m_photometric;
  CatalogStarRefs m_field;
  CatalogStarList m_reduced;
  CATALOG_QUERY m_query;
  SETTINGS_STARCATALOG m_settings;
  ImageContext* m_context;  // not owned
  ProgressHook m_progress;
  AbortHook m_abort;
  ControllerLoadHook m_controllerLoad;
  VizierShowHook m_vizierShow;
  VizierTextHook m_vizierText;
  std::atomic<bool> m_vizierCancel{false};
  std::string m_lastError;
};

// The star nearest to pixel (x, y) of an image among those within 5 x radius arcseconds of its sky
// position, with its pixel distance; null (distance 1e9) when none or the image lacks a plate
// solution.
CATALOG_STAR* FindCatalogStarNearPixel(const CImgData* image, const CatalogStarRefs& list, double radiusArcsec,
                                       double* distance, double x, double y);
