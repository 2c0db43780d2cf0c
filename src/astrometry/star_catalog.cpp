// The star-catalogue manager: settings, loading, reduction to the image and the look-ups.
#include "astrometry/star_catalog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <span>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_cells.h"
#include "astrometry/catalog_codes.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/local_gaia_dr2.h"
#include "astrometry/local_gaia_edr3.h"
#include "astrometry/local_tile_trees.h"
#include "astrometry/local_ucac4.h"
#include "core/atomic_file_writer.h"
#include "astrometry/vizier_download.h"
#include "astrometry/vizier_mirrors.h"
#include "astrometry/vizier_reply.h"
#include "astrometry/vizier_request.h"
#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/user_notices.h"
#include "image/image_context.h"
#include "image/img_data.h"

namespace {

// 365.25 days of 86400 s. Turns the gap between observation and catalogue epoch into years.
constexpr double kSecondsPerJulianYear = 31557600.0;
// Stars handled per progress step: 25000 stars give a bar maximum of 3 and reports at positions 1
// and 2.
constexpr int kProgressStep = 10000;
// Added to a non-photometric star's working magnitude while regions pick their brightest star.
constexpr double kNonPhotometricPenalty = 300.0;
// Stands in when the minimum in the settings is 0.
constexpr int kDefaultMinPhotometricStars = 5;

uint16_t ToMillimag(double magnitude) {
  // Truncates, so 12.3456 is stored as 12345. Zero, negative and NaN input all become 0, which
  // GetStarMagnitude reads as "no value in this band"; large values stop at 65535 because the cast
  // would not fit them.
  const double milli = std::trunc(magnitude * 1000.0);
  if (!(milli > 0)) return 0;
  return milli >= 65535.0 ? 65535 : static_cast<uint16_t>(milli);
}

// Column and row of a star: its projection rounded to the nearest pixel centre.
bool StarPixel(const WCS_SOLUTION& wcs, const CATALOG_STAR& star, int* column, int* row) {
  const auto pixel = WcsSkyToPixel(wcs, WrapRa(star.ra), star.dec);
  const double c = std::trunc(pixel[0] + 0.5), r = std::trunc(pixel[1] + 0.5);
  // NaN, infinite and huge projections are refused before the casts, since converting them to int
  // is undefined. The outputs stay unset on false, so callers must test the result first.
  if (!std::isfinite(c) || !std::isfinite(r) || std::fabs(c) > 1e9 || std::fabs(r) > 1e9) return false;
  *column = static_cast<int>(c);
  *row = static_cast<int>(r);
  return true;
}

// An error alert; in a run without windows the text goes to the log instead, as nobody could
// close the alert.
void ShowCatalogError(const std::string& text) {
  if (IsUnattended()) {
    ShowInfoMessage(text);
  } else {
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
  }
}

// What a reader needs of image 0: its plate solution and size, the range and the band index.
LOCAL_CATALOG_QUERY LocalQueryForImage(const CImgData& image, double minMag, double maxMag, int bandIndex) {
  LOCAL_CATALOG_QUERY query;
  query.wcs = *image.GetWCS();
  query.width = image.GetWidth();
  query.height = image.GetHeight();
  query.anchors = ImageCatalogAnchors(image);
  query.minMag = minMag;
  query.maxMag = maxMag;
  query.bandIndex = bandIndex;
  return query;
}

std::vector<CImgData*> LoadedImages(const ImageContext& context) {
  std::vector<CImgData*> images;
  for (int i = 0; i < context.GetImageCount(); ++i) images.push_back(context.GetImage(i));
  return images;
}

}  // namespace

// Starts from initialised settings; the stored ones are read only by ReloadSettings. The context
// is borrowed and may be null, in which case LoadCatalog and ReduceStars return false.
StarCatalog::StarCatalog(ImageContext* context) : m_context(context) {
  InitStarCatalogSettings(&m_settings);
}

std::unique_ptr<StarCatalog> StarCatalog::Clone() const {
  auto copy = std::make_unique<StarCatalog>(m_context);
  copy->m_reduced = m_reduced;
  copy->m_settings = m_settings;
  // m_field and m_photometric hold pointers into m_reduced. Copying them would leave the clone
  // pointing at the original's records, so they are built anew from the clone's own.
  copy->RebuildLists();
  return copy;
}

bool StarCatalog::ReloadSettings() { return ReadStarCatalogSettings(&m_settings); }

const SETTINGS_STARCATALOG* StarCatalog::GetSettings(bool warn) const {
  if (m_settings.valid) return &m_settings;
  if (warn) ShowInfoMessage("Star catalog settings need to be updated\r\nPlease go to Settings->Star Catalog");
  return nullptr;
}

std::string StarCatalog::GetCurrentCatalogName(int style) const {
  if (style < CATALOG_TEXT_MPC1992 || style > CATALOG_TEXT_PHOTOMETRY) return "Unknown";
  const std::string name = GetCatalogNameForCode(GetCatalogCode(m_settings), style);
  return name == "?" ? "Unknown" : name;
}

int64_t StarCatalog::GetCatalogEpoch() const {
  int64_t seconds = 0;
  // An unknown kind raises an error message but does not stop the caller: the return value carries
  // no sign of the failure.
  if (!CatalogEpochForKind(m_settings.kind, m_settings.online != 0, &seconds)) {
    ShowCatalogError("GetCatalogEpoch: A handler for this catalog was not found");
  }
  return seconds;
}

bool StarCatalog::LoadCatalog() {
  if (m_context == nullptr) return false;
  return LoadCatalogForImages(LoadedImages(*m_context));
}

void StarCatalog::NoteFailure(const std::string& text) {
  // The first reason wins. A reader notes the precise cause, and the general texts added on the
  // way out, such as "Failed to load star catalog", then leave it alone. This works because each
  // load starts by clearing m_lastError.
  if (m_lastError.empty()) m_lastError = text;
}

// Loads the catalogue round the first image; further images are ignored. Settings and image are
// checked before ClearStars, so a load refused there keeps the earlier stars, while a later
// failure has already dropped them. Afterwards the records are unreduced and both pointer lists
// are empty until ReduceStars or ReduceStarsForImage runs.
bool StarCatalog::LoadCatalogForImages(const std::vector<CImgData*>& images) {
  m_lastError.clear();
  if (!m_settings.valid) {
    NoteFailure("Please update star catalog settings (Settings->Star Catalog)");
    ShowInfoMessage("LoadCatalog: Please update star catalog settings (Settings->Star Catalog)");
    return false;
  }
  // With the range switched off, 0 to 31 still applies when AddStar decides which stars are
  // photometric.
  double minMag = 0, maxMag = 31;
  if (m_settings.excludeOutsideRange == 1) {
    minMag = std::clamp(m_settings.minMag, 0.0, 99.0);
    maxMag = std::clamp(m_settings.maxMag, 0.0, 99.0);
  }
  if (images.empty() || images.front() == nullptr) {
    NoteFailure("No image to load the star catalog for");
    return false;
  }
  ClearStars();
  CImgData* image = images.front();
  CATALOG_QUERY query;
  query.image = image;
  // Signed years from the catalogue epoch to the observation: 157788000 s later gives 5.0, and an
  // image older than the epoch gives a negative value. The Vizier path uses it; the local loaders
  // are not given it.
  query.years = (std::floor(image->GetObsTime()) - static_cast<double>(GetCatalogEpoch())) / kSecondsPerJulianYear;
  image->GetCenterRaDec(&query.centerRa, &query.centerDec);
  // The largest distance from the centre, divided by 3600 and doubled to span the whole field:
  // 1800 becomes a size of 1.0.
  query.size = image->ComputeMaxDistanceFrom(query.centerRa, query.centerDec) / 3600.0 * 2.0;
  query.minMag = minMag;
  query.maxMag = maxMag;
  // Must be stored before either path starts, as both take centre, size, range and image from
  // m_query. The image pointer is borrowed and has to outlive the load.
  m_query = query;
  bool ok = false;
  if (m_settings.online == 1) {
    ok = StartVizierQuery();
  } else {
    ok = LoadLocalCatalog();
  }
  if (!ok) {
    NoteFailure("Failed to load star catalog");
    ShowInfoMessage("LoadCatalog: Failed to load star catalog");
  }
  return ok;
}

std::string StarCatalog::VizierResultsPath() { return GetAppDataDir() + "/vizier_results.txt"; }

bool StarCatalog::StartVizierQuery() {
  return QueryVizier(GetVizierMirrorName(m_settings.mirrorIndex), VizierQueryRadius(m_query.size), m_query.centerRa,
                     m_query.centerDec);
}

// Builds the request, downloads the reply into vizier_results.txt and parses that file. The parser
// depends on m_query, so LoadCatalogForImages has to fill it first.
bool StarCatalog::QueryVizier(const std::string& host, int radius, double ra, double dec) {
  std::string body;
  if (!BuildVizierRequestBody(m_settings.kind, radius, ra, dec, m_settings.excludeOutsideRange == 1, m_settings.maxMag,
                              &body)) {
    NoteFailure("Invalid catalog selected for online access");
    ShowCatalogError("Invalid catalog selected for online access");
    return false;
  }
  // Cleared for each query; a cancel left from an earlier one would otherwise end this download at
  // its first check.
  m_vizierCancel = false;
  if (m_vizierShow) m_vizierShow(true);
  VizierDownload download([this](const std::string& text) { if (m_vizierText) m_vizierText(text); },
                          [this] { return m_vizierCancel.load() || (m_abort && m_abort()); });
  const VizierDownloadStatus status = download.Run(host, body, VizierResultsPath());
  // Only kOk goes on to the parser, so a partial file from a cancelled or failed download is never
  // read as a catalogue.
  switch (status) {
    case VizierDownloadStatus::kOk:
      break;
    case VizierDownloadStatus::kCancelled:
      NoteFailure("Load catalog aborted");
      ShowInfoMessage("Load catalog aborted");
      return false;
    case VizierDownloadStatus::kNotWritable:
      NoteFailure("Unable to open vizier_results.txt for writing");
      ShowCatalogError("Unable to open vizier_results.txt for writing");
      return false;
    case VizierDownloadStatus::kFailed:
      NoteFailure("Failed to download file from '" + host + "': " + download.Error());
      ShowInfoMessage("Failed to download file from '" + host + "': " + download.Error());
      return false;
  }
  if (!ParseVizierFile(VizierResultsPath(), m_query.years, m_query.minMag, m_query.maxMag)) {
    NoteFailure("Unable to read Vizier data");
    ShowInfoMessage("Unable to read Vizier data");
    return false;
  }
  return true;
}

bool StarCatalog::ParseVizierFile(const std::string& path, double years, double minMag, double maxMag) {
  CImgData* image = m_query.image;
  if (image == nullptr) return false;
  std::ifstream file(path, std::ios::binary);
  // Tested before ClearStars, so a file that cannot be opened leaves the present stars in place.
  if (!file) return false;
  LOCAL_CATALOG_QUERY query = LocalQueryForImage(*image, minMag, maxMag, m_settings.bandIndex);
  const LocalStarSink sink = [this](const LOCAL_CATALOG_STAR& s) {
    AddStar(s.bandIndex, s.kind, s.ra, s.dec, s.minMag, s.maxMag, s.fallback, s.bands);
  };
  ClearStars();
  std::string line;
  while (std::getline(file, line)) {
    // Gaia DR2 and UCAC4 are the two kinds with a line parser here; for another kind the lines are
    // read and add nothing. The true returned below means that the file was opened, not that stars
    // were found.
    if (m_settings.kind == kCatalogKindGaiaDR2) {
      ParseVizierGaiaLine(line, query, years, sink);
    } else if (m_settings.kind == kCatalogKindUCAC4) {
      ParseVizierUcac4Line(line, query, sink);
    }
  }
  return true;
}

bool StarCatalog::LoadLocalCatalog() {
  // The CMC15 and APASS jitter draws from the load's own generator: the same values every load.
  std::mt19937 jitter(1000);
  switch (m_settings.kind) {
    case kCatalogKindCMC15:
      // The generator is captured by reference, so its draws continue through the whole tree. That
      // is valid because LoadLocalTree runs the reader before it returns.
      return LoadLocalTree(kCatalogKindCMC15, "Loading CMC15 offline catalog...", "CMC15",
                           [&](const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                               std::string* error) { return ReadCMC15Tree(folder, query, jitter, sink, error); });
    case kCatalogKindAPASS:
      return LoadLocalTree(kCatalogKindAPASS, "Loading APASS offline catalog...", "APASS",
                           [&](const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                               std::string* error) { return ReadAPASSTree(folder, query, jitter, sink, error); });
    case kCatalogKindUCAC4:
      return LoadLocalUCAC4();
    case kCatalogKindGaiaDR2:
      return LoadLocalTree(kCatalogKindGaiaDR2, "Loading DR2 offline catalog...", "GAIA2", ReadGaiaDR2Tree);
    case kCatalogKindATLAS:
      return LoadLocalTree(kCatalogKindATLAS, "Loading ATLAS offline catalog...", "ATLAS", ReadATLASTree);
    case kCatalogKindEDR3:
      return LoadLocalTree(kCatalogKindEDR3, "Loading Gaia EDR3 offline catalog...", "Gaia EDR3",
                           [this](const std::string& folder, const LOCAL_CATALOG_QUERY& query,
                                  const LocalStarSink& sink, std::string* error) {
                             // This reader also receives m_edr3Colours, which
                             // GetImageCatalogBandCode later passes on when it turns the band
                             // index into a code.
                             return ReadGaiaEDR3Tree(folder, query, sink, &m_edr3Colours, error);
                           });
    default:
      break;
  }
  // Every catalogue kind has its reader above; another number names none.
  return false;
}

// Unlike the tree catalogues, UCAC4 is first extracted as one block of records for a square box,
// and then added star by star. This path reports no progress and does not poll for an abort.
bool StarCatalog::LoadLocalUCAC4() {
  const std::string failure = "Unable to extract stars from local UCAC4 catalog";
  const SETTINGS_STARCATALOG* settings = GetSettings(true);
  CImgData* image = m_query.image;
  if (settings == nullptr || image == nullptr) {
    NoteFailure(failure);
    ShowInfoMessage(failure);
    return false;
  }
  std::vector<uint8_t> records;
  std::string error;
  const UCAC4_BOX box = MakeUcac4Box(m_query.centerRa, m_query.centerDec, m_query.size, m_query.size);
  const bool extracted = ExtractUcac4Stars(CatalogFolder(*settings, kCatalogKindUCAC4), box, &records, &error);
  // The extract stays on disk beside the other work files.
  const std::string extractPath = GetAppDataDir() + "/ucac4_extract.dat";
  // The write is skipped when the extraction failed, so error still holds the extractor's text. A
  // failed write also fails the load, even though the records are already in memory.
  if (!extracted || !WriteFileAtomic(extractPath, std::span<const uint8_t>(records), &error)) {
    NoteFailure(failure + ": " + error);
    ShowInfoMessage(failure);
    return false;
  }
  // An empty extract counts as a failure here, whereas LoadLocalTree accepts a reader that finds
  // no stars.
  if (records.empty()) {
    NoteFailure("No stars returned from local UCAC4 catalog");
    ShowInfoMessage("No stars returned from local UCAC4 catalog\r\nPlease verify settings in Settings->Star Catalog");
    return false;
  }
  LOCAL_CATALOG_QUERY query = LocalQueryForImage(*image, m_query.minMag, m_query.maxMag, settings->bandIndex);
  ClearStars();
  AddUcac4Records(records, query, [this](const LOCAL_CATALOG_STAR& s) {
    AddStar(s.bandIndex, s.kind, s.ra, s.dec, s.minMag, s.maxMag, s.fallback, s.bands);
  });
  return true;
}

// The image's whole declination span must lie inside the coverage, limits included: for CMC15 a
// field from +48 to +51 is refused although most of it is covered. Needs a non-null m_query.image.
bool StarCatalog::IsInsideCoverage(int kind) {
  double raFrom = 0, raTo = 0, decFrom = 0, decTo = 0;
  m_query.image->ComputeRaDecBounds(&raFrom, &raTo, &decFrom, &decTo);
  const char* refusal = nullptr;
  if (kind == kCatalogKindCMC15 && !(decFrom >= -40 && decFrom <= 50 && decTo >= -40 && decTo <= 50)) {
    refusal = "CMC15 catalog only covers declinations in [-40, +50]";
  } else if (kind == kCatalogKindAPASS && !(decFrom >= -87 && decFrom <= 87 && decTo >= -87 && decTo <= 87)) {
    refusal = "APASS catalog only covers declinations in [-87, +87]";
  }
  if (refusal == nullptr) return true;
  NoteFailure(refusal);
  ShowCatalogError(refusal);
  return false;
}

bool StarCatalog::LoadLocalTree(int kind, const std::string& title, const std::string& name, const TreeReader& read) {
  const std::string failure = "Unable to extract stars from local " + name + " catalog";
  const SETTINGS_STARCATALOG* settings = GetSettings(true);
  CImgData* image = m_query.image;
  // The order matters: IsInsideCoverage dereferences the image, so the null tests come first. It
  // has also noted its own reason by then, which the general failure text does not replace.
  if (settings == nullptr || image == nullptr || !IsInsideCoverage(kind)) {
    NoteFailure(failure);
    ShowInfoMessage(failure);
    return false;
  }
  LOCAL_CATALOG_QUERY query = LocalQueryForImage(*image, m_query.minMag, m_query.maxMag, settings->bandIndex);
  query.abortRequested = m_abort;
  int cells = 0;
  query.progress = [this, &cells, &title](int position, int count) {
    // cells doubles as the "bar is shown" mark. The bar is set up at the first report, because the
    // number of cells is known only once the reader has started.
    if (cells == 0) {
      cells = count;
      Progress(kCatalogProgressShow, 0);
      Progress(kCatalogProgressMin, 0);
      Progress(kCatalogProgressMax, count);
      Progress(kCatalogProgressTitle, 0, title);
    }
    Progress(kCatalogProgressPos, position);
  };
  std::string error;
  const LocalTreeResult result = read(
      CatalogFolder(*settings, kind), query,
      [this](const LOCAL_CATALOG_STAR& s) {
        AddStar(s.bandIndex, s.kind, s.ra, s.dec, s.minMag, s.maxMag, s.fallback, s.bands);
      },
      &error);
  if (result == kLocalTreeFailed) {
    NoteFailure(failure + (error.empty() ? "" : ": " + error));
    // The reader's own reason, when it gives one, is shown as an error; the general text follows
    // in either case.
    if (!error.empty()) ShowCatalogError(error);
    ShowInfoMessage(failure);
    return false;
  }
  if (result == kLocalTreeAborted) {
    NoteFailure("Load catalog aborted");
    ShowInfoMessage("Load catalog aborted");
    return false;
  }
  Progress(kCatalogProgressHide, 0);
  return true;
}

// The magnitude range decides only how a star may be used, not whether it is kept. With a range of
// 10 to 15, a star of selected magnitude 16.2 is still stored for astrometry, without the
// photometric flag and with the fallback as its working magnitude.
void StarCatalog::AddStar(int bandIndex, int kind, double ra, double dec, double minMag, double maxMag,
                          double fallback, const double bands[11]) {
  const double selected = SelectCatalogMagnitude(kind, bandIndex, bands);
  const bool inRange = minMag <= selected && selected <= maxMag;
  uint16_t flags = CATALOG_STAR_ASTROMETRIC;
  if (inRange) flags |= CATALOG_STAR_PHOTOMETRIC;
  // bands counts from 0 and bandMag from 1, so these two tests look at slots 1 and 2, and at slots
  // 9 and 11.
  if (bands[0] > 0 && bands[1] > 0) flags |= CATALOG_STAR_HAS_BV;
  if (bands[8] > 0 && bands[10] > 0) flags |= CATALOG_STAR_HAS_G_BP;
  CATALOG_STAR star = MakeCatalogStar();
  star.ra = ra;
  star.dec = dec;
  star.magnitude = inRange ? selected : fallback;
  // Slot 0 keeps what MakeCatalogStar put there. bands has 11 entries, so kCatalogSlotCount must
  // not exceed 12.
  for (int slot = 1; slot < kCatalogSlotCount; ++slot) star.bandMag[slot] = ToMillimag(bands[slot - 1]);
  star.kind = static_cast<int16_t>(kind);
  star.flags = flags;
  // The lists point into the records; they are rebuilt when the load is reduced.
  m_field.clear();
  m_photometric.clear();
  // The append may move the whole array, which would leave pointers in the two lists dangling;
  // hence they are emptied first.
  m_reduced.push_back(star);
}

void StarCatalog::ClearStars() {
  m_field.clear();
  m_photometric.clear();
  m_reduced.clear();
}

void StarCatalog::ReplaceReducedStars(CatalogStarList stars) {
  m_reduced = std::move(stars);
  // The old pointers refer to records that have just been replaced, so the lists must be rebuilt
  // before anyone reads them.
  RebuildLists();
}

// A photometric star appears in both lists, since AddStar gives each star the astrometric flag.
// Code that changes m_reduced must call this afterwards or clear the lists.
void StarCatalog::RebuildLists() {
  SelectStarsByFlag(m_reduced, m_field, CATALOG_STAR_ASTROMETRIC);
  SelectStarsByFlag(m_reduced, m_photometric, CATALOG_STAR_PHOTOMETRIC);
}

void StarCatalog::Progress(int kind, int value, const std::string& title) const {
  if (m_progress) m_progress(kind, value, title);
}

bool StarCatalog::ReduceStars() {
  if (m_context == nullptr) return false;
  const std::vector<CImgData*> images = LoadedImages(*m_context);
  return !images.empty() && ReduceStarsForImage(images.front());
}

// Second stage after a load: drops stars off the image, optionally keeps one per region, rebuilds
// the lists and checks the photometric count. On a count failure the reduced stars stay in place,
// but the image's zero point is not touched.
bool StarCatalog::ReduceStarsForImage(CImgData* image) {
  m_lastError.clear();
  if (image == nullptr) return false;
  int regionSize = -1;
  // -1 means no thinning. Otherwise the size is held to 5 ... 1000 pixels: 3 becomes 5 and 2000
  // becomes 1000.
  if (m_settings.keepBrightest == 1) regionSize = std::min(m_settings.regionSize < 6 ? 5 : m_settings.regionSize, 1000);
  ReduceToImage("Reducing Stars", *image->GetWCS(), image->GetWidth(), image->GetHeight(), regionSize);
  RebuildLists();
  // The setting switches the check off, so 0 means that the minimum is enforced.
  if (m_settings.minCountCheckOff == 0) {
    const int minimum = m_settings.minPhotometricStars == 0 ? kDefaultMinPhotometricStars : m_settings.minPhotometricStars;
    const int count = static_cast<int>(m_photometric.size());
    if (count < minimum) {
      m_lastError = std::to_string(count) + " star(s) returned -- calibration aborted";
      ShowInfoMessage(m_lastError);
      return false;
    }
  }
  // Resets the zero point to 0 but passes its present error back in unchanged.
  image->SetZeroPoint(0, image->GetZeroPointError());
  return true;
}

// Replaces m_reduced with the stars that fall on the image. With a positive regionSize they are
// sorted into square cells and each occupied cell gives one star. The lists are left empty, so the
// caller has to run RebuildLists next.
void StarCatalog::ReduceToImage(const std::string& title, const WCS_SOLUTION& wcs, int width, int height,
                                int regionSize) {
  const int total = static_cast<int>(m_reduced.size());
  Progress(kCatalogProgressShow, 0);
  Progress(kCatalogProgressMin, 0);
  Progress(kCatalogProgressMax, total / kProgressStep + 1);
  Progress(kCatalogProgressTitle, 0, title.substr(0, 99));
  m_field.clear();
  m_photometric.clear();
  // Whole regions only: a width of 1000 with regions of 300 gives 3 columns, and stars at columns
  // 900 to 999 are dropped below.
  const int columns = regionSize > 0 ? width / regionSize : 0;
  const int rows = regionSize > 0 ? height / regionSize : 0;
  std::vector<std::vector<CATALOG_STAR>> cells(static_cast<size_t>(std::max(columns * rows, 0)));
  CatalogStarList kept;
  for (int i = 0; i < total; ++i) {
    if (i > 0 && i % kProgressStep == 0) Progress(kCatalogProgressPos, i / kProgressStep);
    CATALOG_STAR& star = m_reduced[static_cast<size_t>(i)];
    int column = 0, row = 0;
    if (!StarPixel(wcs, star, &column, &row)) continue;
    if (column < 0 || column >= width || row < 0 || row >= height) continue;
    if (regionSize <= 0) {
      kept.push_back(star);
      continue;
    }
    const int cx = column / regionSize, cy = row / regionSize;
    if (cx >= columns || cy >= rows) continue;  // the partial strip at the right or bottom edge
    // Makes photometric stars win their region: one of magnitude 18 beats a non-photometric one of
    // 9, which competes as 309. The change goes into the m_reduced record itself, which is
    // discarded when the kept list replaces it.
    if (!(star.flags & CATALOG_STAR_PHOTOMETRIC)) star.magnitude += kNonPhotometricPenalty;
    // Cells are stored column by column, so the kept stars come out in that order too: with 4
    // rows, region (2, 1) is cell 9.
    cells[static_cast<size_t>(cx * rows + cy)].push_back(star);
  }
  if (regionSize > 0) {
    for (const std::vector<CATALOG_STAR>& cell : cells) {
      if (cell.empty()) continue;
      // The brightest; of equally bright stars the last one listed.
      const CATALOG_STAR* best = &cell.front();
      for (const CATALOG_STAR& star : cell) {
        if (star.magnitude <= best->magnitude) best = &star;
      }
      CATALOG_STAR copy = *best;
      // Takes the penalty off again, so that the stored magnitude is the star's working one.
      if (!(copy.flags & CATALOG_STAR_PHOTOMETRIC)) copy.magnitude -= kNonPhotometricPenalty;
      kept.push_back(copy);
    }
  }
  m_reduced = std::move(kept);
  Progress(kCatalogProgressHide, 0);
}

// The image's own band is used only if matching is on, its code is 100 or more and the current
// catalogue has that band. In other cases the band index of the settings decides.
int StarCatalog::GetImageCatalogBandCode(int imageCatalogBand) const {
  if (m_settings.matchFilterToBand && imageCatalogBand >= 100 && IsCatalogBandValid(m_settings.kind, imageCatalogBand)) {
    return imageCatalogBand;
  }
  return CatalogBandCodeForIndex(m_settings.kind, m_settings.bandIndex, m_edr3Colours);
}

int StarCatalog::GetImageFilterBandCode(int imageFilterBand) const {
  if (m_settings.matchFilterToBand && imageFilterBand >= 100) return imageFilterBand;
  // Indices 0 to 13 map to codes 100 to 113; an index outside that range gives -1.
  return m_settings.filterIndex >= 0 && m_settings.filterIndex < 14 ? 100 + m_settings.filterIndex : -1;
}

double StarCatalog::GetStarMagnitude(const CATALOG_STAR& star, int bandCode) {
  const int slot = CatalogSlotForBandCode(bandCode);
  // A stored 12345 gives 12.345. A slot of 0 means that the band has no value, so the star's
  // working magnitude is tried next, and 0.0 reports that neither was available.
  if (slot >= 0 && star.bandMag[slot] != 0) return star.bandMag[slot] / 1000.0;
  if (star.flags & CATALOG_STAR_ANY_BAND) return star.magnitude;
  return 0.0;
}

// The search radius is an angle on the sky, while the distance returned is in pixels, from (x, y)
// to the star's unrounded projection. Without a hit the result is null and the distance stays at
// 1e9. The star returned belongs to the catalogue's records, so it must not be used after they are
// cleared or replaced.
CATALOG_STAR* FindCatalogStarNearPixel(const CImgData* image, const CatalogStarRefs& list, double radiusArcsec,
                                       double* distance, double x, double y) {
  *distance = 1e9;
  // The solution is tested before it is dereferenced, so an unsolved image simply finds no star.
  if (image == nullptr || !image->HasWCS()) return nullptr;
  const WCS_SOLUTION& wcs = *image->GetWCS();
  const auto sky = WcsPixelToSky(wcs, x, y);
  CATALOG_STAR* star = FindNearestCatalogStar(list, WrapRa(sky[0]), sky[1], radiusArcsec);
  if (star == nullptr) return nullptr;
  const auto pixel = WcsSkyToPixel(wcs, star->ra, star->dec);
  *distance = std::hypot(pixel[0] - x, pixel[1] - y);
  return star;
}
