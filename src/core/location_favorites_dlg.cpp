// The logic of the favourites window.
#include "core/location_favorites_dlg.h"

#include "core/astro_math.h"
#include "core/format_text.h"
#include "core/utf8_text.h"
#include "core/sexagesimal.h"

namespace {

// Keeps the favourites in memory and derives the table rows from them. Adding, deleting and
// renaming change the list, write the file and then rebuild the rows. The selection travels from
// the view's row numbers through the rows to the marked flags of the favourites, which the
// commands then act on. Rows hold bare pointers to favourites, so they must be cleared or rebuilt
// whenever favourites are destroyed.
time_t FavoritesSystemClock() { return std::time(nullptr); }

}  // namespace

CLocationFavoritesDlg::CLocationFavoritesDlg(LocationFavoritesHost& host, LocationFavoritesView* view)
    : m_host(host), m_pView(view), m_clock(&FavoritesSystemClock) {}

void CLocationFavoritesDlg::Init() {
  Load();
  Refresh();
}

bool CLocationFavoritesDlg::Load() {
  // The rows go first, since reading the file empties the list and destroys the favourites they
  // point to.
  m_rows.clear();
  return ReadLocationFavorites(LocationFavoritesPath(), m_favorites);
}

bool CLocationFavoritesDlg::Save() const { return WriteLocationFavorites(LocationFavoritesPath(), m_favorites); }

void CLocationFavoritesDlg::AddFavorite(double ra, double dec) {
  auto favorite = std::make_unique<LOCATION_FAVORITE>();
  favorite->created = static_cast<int64_t>(m_clock());
  // The number comes from the current count, so names are no unique keys: after Fav0001 is deleted
  // from three favourites, the next one added is Fav0003 again.
  const std::string name = FormatText("Fav%04i", static_cast<int>(m_favorites.size()) + 1);
  CopyUtf8Bounded(favorite->name, name.c_str(), sizeof favorite->name);
  favorite->ra = ra;
  favorite->dec = dec;
  m_favorites.push_back(std::move(favorite));
  Save();
  Refresh();
}

void CLocationFavoritesDlg::Refresh() { RefreshAt(m_clock()); }

void CLocationFavoritesDlg::RefreshAt(time_t utc) {
  bool defined = false;
  const OBSERVATORY_INFO site = m_host.GetObservatoryCopy(&defined);
  // A state of 1 flips the sign, so a stored 33 becomes -33; any other state leaves the value as
  // it is.
  const double latitude = site.state_lat_north == 1 ? -site.latitude : site.latitude;
  const double longitude = site.state_lon_east == 1 ? -site.longitude : site.longitude;
  std::tm t{};
  gmtime_r(&utc, &t);

  m_rows.clear();
  for (auto& favorite : m_favorites) {
    MyItemLocationFavorite row;
    row.Num = static_cast<int>(m_rows.size());
    row.Name = favorite->name;
    row.RA = favorite->ra;
    row.Dec = favorite->dec;
    // Zeroed first so that without an observatory no values of an earlier refresh remain.
    favorite->alt = 0;
    favorite->az = 0;
    if (defined) {
      AltAzAtTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, &favorite->alt, t.tm_sec,
                  favorite->ra, favorite->dec, latitude, longitude, &favorite->az);
    }
    row.Alt = favorite->alt;
    row.Az = favorite->az;
    // The pointer survives growth of the list, because the vector moves the unique_ptrs and not
    // the records.
    row.item = favorite.get();
    m_rows.push_back(std::move(row));
  }
  if (m_pView) m_pView->ReloadTable();
}

int CLocationFavoritesDlg::MarkSelected() {
  // Marks of an earlier selection must not leak into this one.
  for (auto& favorite : m_favorites) favorite->marked = false;
  int marked = 0;
  for (int row : m_pView ? m_pView->SelectedRows() : std::vector<int>{}) {
    // Rows out of range are skipped and repeated ones count once: with five rows, a selection of
    // 2, 2 and 9 returns 1.
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size() || m_rows[static_cast<size_t>(row)].item->marked) continue;
    m_rows[static_cast<size_t>(row)].item->marked = true;
    ++marked;
  }
  return marked;
}

void CLocationFavoritesDlg::OnSelectionChanged() {
  const int marked = MarkSelected();
  if (m_pView) m_pView->EnableSelectionButtons(marked > 0);
  if (marked == 0) return;
  // With several favourites marked, the first in list order is shown, whatever order the view
  // reports.
  for (const auto& favorite : m_favorites) {
    if (!favorite->marked) continue;
    if (m_pView) m_pView->SetCoordinatesText("[" + FormatRA(favorite->ra) + "] [" + FormatDec(favorite->dec) + "]");
    m_host.GotoViewerRaDec(favorite->ra, favorite->dec);
    return;
  }
}

void CLocationFavoritesDlg::OnDelete() {
  MarkSelected();
  // From here until Refresh the rows of erased favourites dangle; Save is harmless in between
  // because it reads just the list.
  std::erase_if(m_favorites, [](const auto& favorite) { return favorite->marked; });
  Save();
  Refresh();
}

void CLocationFavoritesDlg::OnUpdateName() {
  MarkSelected();
  // Fetched before the field is emptied below.
  const std::string name = m_pView ? m_pView->NameText() : std::string();
  for (auto& favorite : m_favorites) {
    if (favorite->marked) CopyUtf8Bounded(favorite->name, name.c_str(), sizeof favorite->name);
  }
  if (m_pView) m_pView->SetNameText("");
  Save();
  Refresh();
}

std::string CLocationFavoritesDlg::FormatRA(double ra) {
  char text[kRADecTextSize];
  FormatRADec(text, true, false, false, false, ra);
  return text;
}

std::string CLocationFavoritesDlg::FormatDec(double dec) {
  char text[kRADecTextSize];
  FormatRADec(text, false, false, false, false, dec);
  return text;
}
