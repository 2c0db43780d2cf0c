// The active comparison-star list.
#include "photometry/comp_stars_active_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "core/astro_math.h"
#include "core/message_box.h"
#include "image/img_data.h"
#include "photometry/comp_stars_active_host.h"

namespace {

constexpr uint16_t kActiveMarks = CATALOG_STAR_ACTIVE_COMP | CATALOG_STAR_CHECK_STAR;

std::string ColourText(double colour) {
  // The catalogue gives 1000 when either band is missing.
  if (colour >= 1000.0) return "---";
  char text[32];
  std::snprintf(text, sizeof text, "%7.3f", colour);
  return text;
}

std::string IdentText(const CATALOG_STAR& star) {
  const size_t n = strnlen(star.name, sizeof star.name);
  return n == 0 ? "---" : std::string(star.name, n);
}

}  // namespace

CCompStarsActiveDlg::CCompStarsActiveDlg(CompStarsActiveHost* host) : m_host(host) {}

CCompStarsActiveDlg::~CCompStarsActiveDlg() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.clear();
}

void CCompStarsActiveDlg::LoadSettings() { ReadCompStarsActiveSettings(&m_settings); }

// Progress of a measurement series arrives with the series itself; nothing else is handled.
void CCompStarsActiveDlg::HandleMessage(int, int64_t, int64_t) {}

bool CCompStarsActiveDlg::RefuseWhileBusy(bool fullStop) const {
  if (!IsBusy()) return false;
  MessageBox("Error", fullStop ? "Please wait for processing to finish." : "Please wait for processing to finish",
             MessageBoxStyle::kCritical);
  return true;
}

bool CCompStarsActiveDlg::IsInList(const CATALOG_STAR& star) const {
  for (const auto& entry : m_stars) {
    const double separation = AngularSeparation(entry->star.ra, entry->star.dec, star.ra, star.dec);
    // A separation that cannot be compared (a NaN position) counts as the same star.
    if (!(separation > kCompStarDuplicateArcsec)) return true;
  }
  return false;
}

int CCompStarsActiveDlg::AddCompStar(const CATALOG_STAR& star, bool takeChartId) {
  if (RefuseWhileBusy(true)) return kCompStarRefusedBusy;
  if (IsInList(star)) {
    MessageBox("Error", "Comparison star is already in list.", MessageBoxStyle::kCritical);
    return kCompStarRefusedDuplicate;
  }
  std::string chart;
  if (takeChartId && m_host != nullptr && m_host->GetAAVSOChartId(&chart)) chartId = chart;
  AppendCopy(star);
  return kCompStarAdded;
}

void CCompStarsActiveDlg::AddFromObservation(const CatalogStarList* refStars) {
  if (refStars == nullptr) return;
  for (const CATALOG_STAR& star : *refStars) AddCompStar(star, false);
}

bool CCompStarsActiveDlg::ReplaceList(const CatalogStarList& stars) {
  // Measurement threads of a series read the entries: the list must not be freed under them.
  if (RefuseWhileBusy(true)) return false;
  ClearList();
  for (const CATALOG_STAR& star : stars) AppendCopy(star);
  RefreshTable();
  return true;
}

void CCompStarsActiveDlg::AppendCopy(const CATALOG_STAR& star) {
  auto entry = std::make_unique<COMP_STAR_ACTIVE>();
  entry->star = star;
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.push_back(std::move(entry));
}

void CCompStarsActiveDlg::ClearList() {
  m_rows.clear();
  if (m_view != nullptr) m_view->RowsReloaded(-1);
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.clear();
}

void CCompStarsActiveDlg::MarkSelectedRows(const std::vector<int>& rows) {
  for (auto& entry : m_stars) entry->marked = false;
  for (int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < m_stars.size()) m_stars[static_cast<size_t>(row)]->marked = true;
  }
}

void CCompStarsActiveDlg::RemoveMarked() {
  if (RefuseWhileBusy(false)) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_stars, [](const std::unique_ptr<COMP_STAR_ACTIVE>& entry) { return entry->marked; });
  }
  RefreshTable();
}

void CCompStarsActiveDlg::SetCheckStar(bool isCheck) {
  if (RefuseWhileBusy(false)) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_stars) {
      if (!entry->marked) continue;
      if (isCheck) {
        entry->star.flags |= CATALOG_STAR_CHECK_STAR;
      } else {
        entry->star.flags &= static_cast<uint16_t>(~CATALOG_STAR_CHECK_STAR);
      }
    }
  }
  RefreshTable();
}

void CCompStarsActiveDlg::RefreshTable() {
  m_rows.clear();
  for (const auto& entry : m_stars) {
    COMP_STAR_ACTIVE_ROW row;
    row.num = static_cast<int>(m_rows.size());
    row.ra = entry->star.ra;
    row.dec = entry->star.dec;
    row.mag = entry->star.magnitude;
    row.bv = ColourText(CatalogStarColorBV(entry->star));
    row.vr = ColourText(CatalogStarColorVR(entry->star));
    row.ident = IdentText(entry->star);
    row.checkStar = (entry->star.flags & CATALOG_STAR_CHECK_STAR) != 0;
    m_rows.push_back(std::move(row));
  }
  MarkCatalogStars();
  if (m_host != nullptr) m_host->RefreshViewerStars();
  if (m_view != nullptr) m_view->RowsReloaded(static_cast<int>(m_rows.size()) - 1);
}

void CCompStarsActiveDlg::MarkCatalogStars() {
  if (m_host == nullptr) return;
  StarCatalog* catalog = m_host->GetStarCatalog();
  const CImgData* first = m_host->GetFirstImage();
  if (catalog == nullptr || first == nullptr || catalog->GetPhotometricStars().empty()) return;
  const CatalogStarRefs& photometric = catalog->GetPhotometricStars();
  for (CATALOG_STAR* star : photometric) star->flags &= static_cast<uint16_t>(~kActiveMarks);
  for (const auto& entry : m_stars) {
    CATALOG_STAR* found = FindNearestCatalogStar(photometric, entry->star.ra, entry->star.dec, first->GetPixelScale());
    if (found == nullptr) continue;
    found->flags |= CATALOG_STAR_ACTIVE_COMP;
    if ((entry->star.flags & CATALOG_STAR_CHECK_STAR) != 0) found->flags |= CATALOG_STAR_CHECK_STAR;
  }
}

bool CCompStarsActiveDlg::GetCompStarList(CatalogStarRefs* out) const {
  out->clear();
  if (m_stars.empty() || m_host == nullptr || m_host->GetStarCatalog() == nullptr) return false;
  for (const auto& entry : m_stars) out->push_back(&entry->star);
  return true;
}

CompStarList CCompStarsActiveDlg::CopyActiveCompStars() const {
  std::lock_guard<std::mutex> guard(m_lock);
  CompStarList copy;
  copy.reserve(m_stars.size());
  for (const auto& entry : m_stars) {
    COMP_STAR s;
    s.star = entry->star;
    // The copy is measured afresh on each image.
    s.star.flags &= static_cast<uint16_t>(~CATALOG_STAR_MEASURED_HERE);
    copy.push_back(s);
  }
  return copy;
}

size_t CCompStarsActiveDlg::GetCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_stars.size();
}

bool AddCompStarAt(CompStarsActiveHost& host, double ra, double dec) {
  const StarCatalog* catalog = host.GetStarCatalog();
  const CImgData* first = host.GetFirstImage();
  // Without image 0 there is no pixel scale to search with.
  if (first == nullptr) return false;
  CATALOG_STAR* found = nullptr;
  if (catalog != nullptr) {
    CatalogStarRefs all;
    for (const CATALOG_STAR& star : catalog->GetReducedStars()) all.push_back(const_cast<CATALOG_STAR*>(&star));
    found = FindNearestCatalogStar(all, ra, dec, first->GetPixelScale());
  }
  if (found == nullptr) {
    MessageBox("Error", "There is no catalog star at this location", MessageBoxStyle::kCritical);
    return false;
  }
  const CATALOG_STAR star = *found;
  CCompStarsActiveDlg* dlg = host.GetDlgCompStarsActive();
  if (dlg == nullptr) {
    host.ShowCompStarsActive(true);
    dlg = host.GetDlgCompStarsActive();
    if (dlg == nullptr) return false;
  }
  if (dlg->AddCompStar(star, true) != kCompStarAdded) return false;
  dlg->RefreshTable();
  return true;
}
