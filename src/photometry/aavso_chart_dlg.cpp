// The AAVSO chart comparison stars: requests, parsing and the merge into the star catalogue.
#include "photometry/aavso_chart_dlg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "astrometry/catalog_cells.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "core/app_data_paths.h"
#include "core/astro_math.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "core/sexagesimal.h"
#include "core/status_log.h"
#include "core/tagged_text.h"
#include "image/img_data.h"
#include "photometry/aavso_chart_host.h"
#include "platform/dispatch.h"

namespace {

// Fetches the comparison stars of an AAVSO chart in two downloads and merges them into the star
// catalogue. RequestChart asks for the chart page; the chart ID found there leads to a second
// request for the star table, which is parsed, reduced to the stars on the first image and merged.
// StartDownload runs a transfer as an asynchronous job that saves to a file and posts
// MSG_JOB_FINISHED, and HandleMessage clears the step's busy flag and carries on. Free functions
// do the parsing and merging, and the class keeps the state.
constexpr const char* kChartPageFile = "response_aavso_chart.txt";
constexpr const char* kChartTableFile = "response_aavso_table.txt";
constexpr const char* kBusyText = "Operation in progress -- please wait.";
constexpr int kStepPage = 0;
constexpr int kStepTable = 1;
constexpr size_t kChartIdMax = 255;
// Catalogue stars this close to a chart star give way to it, pixels.
constexpr double kChartMergePixels = 11;
constexpr uint16_t kChartStarFlags = CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC | CATALOG_STAR_CHART;

std::string AppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

// The smaller of the value and the limit; the value when the limit is not a number.
double Limited(double value, double limit) { return std::isnan(limit) ? value : std::min(value, limit); }

uint16_t MilliMagnitude(double mag) {
  const double v = std::trunc(mag * 1000.0);
  if (!(v > 0)) return 0;
  return static_cast<uint16_t>(std::min(v, 65535.0));
}

// Reads band, mag and error in that order. An unknown band is skipped after its three values have
// been consumed, so the next pass starts at the next entry. If two names share a slot, such as R
// and Rc, the later entry wins.
void ReadBands(const std::string& bands, STD_CHART_STAR* star) {
  const char* cursor = bands.c_str();
  std::string band, mag, err;
  while (ExtractBetween(&cursor, "<band>", "</band>", &band, false) &&
         ExtractBetween(&cursor, "<mag>", "</mag>", &mag, false) &&
         ExtractBetween(&cursor, "<error>", "</error>", &err, false)) {
    const int slot = ChartBandSlot(band);
    if (slot < 0) continue;
    star->mag[slot] = std::atof(mag.c_str());
    star->err[slot] = std::atof(err.c_str());
  }
}

}  // namespace

// Maps a band name to its index in the mag and err arrays, or -1 if it is not listed; the match is
// exact and case-sensitive. ChartMagnitudeSlot and MergeChartStars rely on the same numbering.
int ChartBandSlot(const std::string& name) {
  static const std::pair<const char*, int> kSlots[] = {{"U", 0},  {"B", 1},  {"V", 2},  {"R", 3},  {"Rc", 3},
                                                       {"I", 4},  {"Ic", 4}, {"SU", 5}, {"SG", 6}, {"SR", 7},
                                                       {"SI", 8}, {"SZ", 9}};
  for (const auto& [band, slot] : kSlots) {
    if (name == band) return slot;
  }
  return -1;
}

// Asks for a chart four times as wide as fov, capped at fovLimit: with fov 10 and a limit of 30
// the query says 30.0, with a limit of 60 it says 40.0. A NaN limit sets no cap.
std::string ChartPagePath(double ra, double dec, double fov, double fovLimit, double magLimit) {
  return FormatText(
      "/vsp/photometry/?ra=%f&dec=%f&scale=C&orientation=ccd&type=chart&fov=%.1f&maglimit=%.1f&resolution=150"
      "&north=up&east=left",
      ra, dec, Limited(4 * fov, fovLimit), magLimit);
}

std::string ChartTablePath(const std::string& chartId) {
  return FormatText("/vsp/api/chart/%s/?format=xml", chartId.c_str());
}

// Writes the ID only on success. The test for letters and digits matters because ChartTablePath
// puts the ID into the request path without escaping it.
bool ExtractChartId(const std::string& page, std::string* chartId) {
  const char* cursor = page.c_str();
  std::string id;
  if (!ExtractBetween(&cursor, "Report this sequence as <strong>", "</strong>", &id, false)) return false;
  if (id.empty() || id.size() > kChartIdMax) return false;
  if (!std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) return false;
  *chartId = id;
  return true;
}

// Keeps the chart stars whose position falls on the first image. Without an image, its WCS or a
// first auid tag the function returns before it sets counted, and OnChartTable then logs no
// totals. A record with a field that cannot be found ends the loop and is not counted.
ChartParseResult ParseChartStars(const std::string& xml, const CImgData* first) {
  ChartParseResult result;
  if (first == nullptr || !first->HasWCS()) return result;
  const std::string text(xml.c_str());
  const char* cursor = text.c_str();
  std::string auid, raText, decText, label, bands;
  if (!ExtractBetween(&cursor, "<auid>", "</auid>", &auid, false)) return result;
  result.counted = true;
  const int width = first->GetWidth(), height = first->GetHeight();
  while (true) {
    if (!ExtractBetween(&cursor, "<ra>", "</ra>", &raText, false) ||
        !ExtractBetween(&cursor, "<dec>", "</dec>", &decText, false) ||
        !ExtractBetween(&cursor, "<label>", "</label>", &label, false) ||
        !ExtractBetween(&cursor, "<bands>", "</bands>", &bands, false)) {
      break;
    }
    double ra = 0, dec = 0;
    ParseRADecText(&ra, &dec, raText.c_str(), decText.c_str());
    if (IsSkyPositionOnImage(*first->GetWCS(), width, height, ra, dec)) {
      STD_CHART_STAR star{};
      CopyTextBounded(star.auid, auid.c_str(), sizeof star.auid);
      CopyTextBounded(star.label, label.c_str(), sizeof star.label);
      star.ra = ra;
      star.dec = dec;
      ReadBands(bands, &star);
      result.stars.push_back(star);
      ++result.inside;
    } else {
      ++result.outside;
    }
    // The next star's auid is read here because the first one was taken before the loop.
    if (!ExtractBetween(&cursor, "<auid>", "</auid>", &auid, false)) break;
  }
  return result;
}

// A band of 1 to 5 selects slot 0 to 4 directly. Band 0 lets the image's filter code decide, so
// code 103 gives slot 3, which is R. Other values in either switch fall back to slot 2, V.
int ChartMagnitudeSlot(int band, int imageFilterBand) {
  switch (band) {
    case 0:
      switch (imageFilterBand) {
        case 113: return 0;
        case 101: return 1;
        case 103: return 3;
        case 104: return 4;
        default: return 2;
      }
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 2;
  }
}

void MergeChartStars(StarCatalog& catalog, const std::vector<STD_CHART_STAR>& chart, int slot, double pixelScale) {
  CatalogStarList kept;
  // The loop works on a copy of each star, so the catalogue changes only in ReplaceReducedStars.
  // Stars from an earlier chart are dropped here, which keeps a repeated merge from adding them
  // twice.
  for (CATALOG_STAR star : catalog.GetReducedStars()) {
    if ((star.flags & CATALOG_STAR_CHART) != 0) continue;
    double nearest = std::numeric_limits<double>::infinity();
    for (const STD_CHART_STAR& c : chart) nearest = std::min(nearest, AngularSeparation(star.ra, star.dec, c.ra, c.dec));
    // Turns the separation into pixels: at a scale of 2, a separation of 20 is 10 pixels and the
    // star gives way, while 24 is 12 pixels and it stays. With a scale of 0.001 or less the
    // undivided separation is compared.
    if (pixelScale > 0.001) nearest /= pixelScale;
    if (!chart.empty() && nearest <= kChartMergePixels) continue;
    // The remaining catalogue stars lose the photometric flag, so in the merged list only chart
    // stars carry it. This happens for an empty chart too.
    star.flags &= static_cast<uint16_t>(~CATALOG_STAR_PHOTOMETRIC);
    kept.push_back(star);
  }
  // Band slots of the chart (U, B, V, R, I, then Sloan g, r, i, z at 6 ... 9) into the catalogue's.
  static const std::pair<int, int> kBandOfSlot[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                    {6, 5}, {7, 6}, {8, 7}, {9, 8}};
  for (const STD_CHART_STAR& c : chart) {
    CATALOG_STAR star = MakeCatalogStar();
    CopyTextBounded(star.name, c.auid, sizeof star.name);
    CopyTextBounded(star.label, c.label, sizeof star.label);
    star.ra = c.ra;
    star.dec = c.dec;
    star.magnitude = c.mag[slot];
    for (const auto& [chartSlot, catalogSlot] : kBandOfSlot) star.bandMag[catalogSlot] = MilliMagnitude(c.mag[chartSlot]);
    star.kind = static_cast<int16_t>(catalog.GetKind());
    star.flags = kChartStarFlags;
    if (c.mag[1] > 0 && c.mag[2] > 0) star.flags |= CATALOG_STAR_HAS_BV;
    kept.push_back(star);
  }
  catalog.ReplaceReducedStars(std::move(kept));
}

CAAVSOChartDlg::CAAVSOChartDlg(AAVSOChartHost* host) : m_host(host) {}

CAAVSOChartDlg::~CAAVSOChartDlg() = default;

void CAAVSOChartDlg::Attach(AAVSOChartView* view) {
  m_view = view;
  ReadAAVSOChartSettings(&m_settings);
  if (m_view) m_view->ShowLimits(m_settings.magLimit, m_settings.fovLimit);
}

// Keeps the position and field so that OnRefresh can repeat the request with new limits. While a
// job is running nothing is stored or started.
void CAAVSOChartDlg::RequestChart(double ra, double dec, double fov) {
  if (IsBusy()) {
    AddStatusString(kBusyText);
    return;
  }
  m_ra = ra;
  m_dec = dec;
  m_fov = Limited(fov, m_settings.fovLimit);
  for (const std::string& line :
       {std::string("------------------"), std::string("Requesting chart:"), FormatText("RA=[%f]", m_ra),
        FormatText("DE=[%f]", m_dec), FormatText("FOV=[%.2f] arcmin", m_fov),
        FormatText("MagLimit=[%.1f]", m_settings.magLimit), std::string("------------------")}) {
    AddStatusString(line);
  }
  StartDownload(kStepPage, ChartPagePath(m_ra, m_dec, m_fov, m_settings.fovLimit, m_settings.magLimit),
                AppDataFile(kChartPageFile), &m_chartBusy);
}

void CAAVSOChartDlg::OnRefresh(const std::string& magLimitText, const std::string& fovLimitText) {
  m_settings.magLimit = std::atof(magLimitText.c_str());
  m_settings.fovLimit = std::atof(fovLimitText.c_str());
  WriteAAVSOChartSettings(m_settings);
  RequestChart(m_ra, m_dec, m_fov);
}

bool CAAVSOChartDlg::GetChartID(std::string* chartId) const {
  if (m_view == nullptr) return false;
  *chartId = m_view->ChartIdText().substr(0, kChartIdMax);
  return true;
}

// The row is used as an index into m_chartStars, so the table must show the stars in the order
// FillTable received them.
void CAAVSOChartDlg::OnSelectRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_chartStars.size() || m_host == nullptr) return;
  if (m_host->IsImgViewerOpen()) m_host->GotoRADec(m_chartStars[static_cast<size_t>(row)].ra,
                                                   m_chartStars[static_cast<size_t>(row)].dec);
}

// Raises the busy flag before the job starts. The job works on copies of path, file and host and
// answers only by a message, so it does not change this object's fields itself. An empty host
// counts as a failed download, which still posts the message and lets HandleMessage lower the
// flag.
void CAAVSOChartDlg::StartDownload(int step, const std::string& path, const std::string& file, bool* busy) {
  *busy = true;
  const std::string host = m_host ? m_host->GetChartHost() : std::string();
  platform::DispatchAsync([step, path, file, host, receiver = WndHandle(this)] {
    int status = 0;
    char errText[kHttpErrorTextSize] = {};
    const bool ok = !host.empty() && HttpDownload(host.c_str(), 0, path.c_str(), file.c_str(), &status, errText);
    receiver.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, step, ok ? 0 : 1), MessageDelivery::kPost);
  });
}

void CAAVSOChartDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_JOB_FINISHED) return;
  // The step's download has ended: it is no longer busy when its result is handled.
  if (wParam == kStepPage) m_chartBusy = false;
  if (wParam == kStepTable) m_tableBusy = false;
  if (wParam == kStepPage) {
    if (lParam != 0) {
      AddStatusString("DownloadAAVSOChart: Failed to download file.");
      AddStatusString("Note: You might try reducing either the mag limit or the FOV limit and try again.");
      return;
    }
    OnChartPage();
  } else if (wParam == kStepTable) {
    if (lParam != 0) {
      AddStatusString("DownloadAAVSOTable: Failed to download file.");
      return;
    }
    OnChartTable();
  }
}

void CAAVSOChartDlg::OnChartPage() {
  AddStatusString("Chart downloaded OK.");
  std::string page;
  if (!ReadTextFile(AppDataFile(kChartPageFile), page)) return;
  std::string id;
  if (!ExtractChartId(page, &id)) {
    AddStatusString("Unable to locate chart ID in response file.");
    return;
  }
  AddStatusString(FormatText("Found chart id=[%s]", id.c_str()));
  m_chartId = id;
  if (m_view) m_view->ShowChartId(id);
  if (IsBusy()) {
    AddStatusString(kBusyText);
    return;
  }
  StartDownload(kStepTable, ChartTablePath(m_chartId), AppDataFile(kChartTableFile), &m_tableBusy);
}

void CAAVSOChartDlg::OnChartTable() {
  AddStatusString("Table downloaded OK.");
  // Emptied first, so a file that cannot be read leaves an empty table and not the previous
  // chart's stars.
  m_chartStars.clear();
  std::string xml;
  if (!ReadTextFile(AppDataFile(kChartTableFile), xml)) {
    if (m_view) m_view->FillTable(m_chartStars);
    return;
  }
  const CImgData* first = m_host ? m_host->GetFirstImage() : nullptr;
  ChartParseResult parsed = ParseChartStars(xml, first);
  m_chartStars = std::move(parsed.stars);
  if (parsed.counted) {
    AddStatusString(FormatText("   Number of stars returned = [%i]", parsed.inside + parsed.outside));
    AddStatusString(FormatText("Number of stars outside FOV = [%i]", parsed.outside));
    AddStatusString(FormatText(" Number of stars inside FOV = [%i]", parsed.inside));
  }
  StarCatalog* catalog = m_host ? m_host->GetStarCatalog() : nullptr;
  // A non-null first implies a non-null m_host, which therefore needs no test of its own. An empty
  // star list is merged too, which removes the stars of an earlier chart.
  if (first != nullptr && catalog != nullptr && m_host->IsImgViewerOpen()) {
    MergeChartStars(*catalog, m_chartStars, ChartMagnitudeSlot(m_settings.band, first->GetFilterBand()),
                    first->GetPixelScale());
    m_host->RefreshViewerStars();
  }
  if (m_view) m_view->FillTable(m_chartStars);
}
