// CLocationFavoritesDlg, the logic of the favourites window: the saved sky positions with their
// altitude and azimuth at the active observatory, adding, renaming and deleting them, and centring
// the image viewer on the one selected. Main thread only.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/location_favorite.h"
#include "core/observatory_info.h"
#include "core/wnd.h"

// What the favourites ask of the program.
class LocationFavoritesHost {
 public:
  virtual ~LocationFavoritesHost() = default;
  // The controller's copy of the active profile; *defined false when there is none.
  virtual OBSERVATORY_INFO GetObservatoryCopy(bool* defined) = 0;
  // Centres the open image viewer on the position; false when no viewer is open.
  virtual bool GotoViewerRaDec(double ra, double dec) = 0;
};

// The window's controls as the logic uses them.
class LocationFavoritesView {
 public:
  virtual ~LocationFavoritesView() = default;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual std::string NameText() const = 0;
  virtual void SetNameText(const std::string& text) = 0;
  virtual void SetCoordinatesText(const std::string& text) = 0;
  virtual void EnableSelectionButtons(bool enabled) = 0;
  // The rows changed: the table shows them again.
  virtual void ReloadTable() = 0;
};

// One table row.
struct MyItemLocationFavorite {
  int Num = 0;  // row index from 0
  std::string Name;
  double RA = 0;
  double Dec = 0;
  double Alt = 0;
  double Az = 0;
  LOCATION_FAVORITE* item = nullptr;  // not owned
};

class CLocationFavoritesDlg : public CWnd {
 public:
  // Seconds since 1970, UTC.
  using Clock = time_t (*)();

  CLocationFavoritesDlg(LocationFavoritesHost& host, LocationFavoritesView* view);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Load, then Refresh (the window has loaded).
  void Init();
  // Reads the file; true when it is of the current version.
  bool Load();
  // Writes the file; the favourites stay in memory when that fails.
  bool Save() const;
  // Appends "Fav%04i" (the count before plus one) at ra, dec (degrees), saves and refreshes.
  void AddFavorite(double ra, double dec);
  // Rebuilds the rows with altitude and azimuth for now (RefreshAt the clock's time).
  void Refresh();
  void RefreshAt(time_t utc);
  // Marks the favourites of the selected rows; returns how many.
  int MarkSelected();
  // The selection changed (or a row was double-clicked): buttons, coordinates, viewer.
  void OnSelectionChanged();
  void OnDelete();
  // The name text becomes the name of every selected favourite (cut to fit at a character
  // boundary); the name field is emptied.
  void OnUpdateName();
  void OnRefresh() { Refresh(); }

  void SetClock(Clock clock) { m_clock = clock; }
  const LocationFavoriteList& Favorites() const { return m_favorites; }
  const std::vector<MyItemLocationFavorite>& Rows() const { return m_rows; }

  // The table's texts of a position: RA in hours and Dec signed, sexagesimal, normal precision.
  static std::string FormatRA(double ra);
  static std::string FormatDec(double dec);

 private:
  LocationFavoritesHost& m_host;
  LocationFavoritesView* m_pView;  // not owned; may be null
  LocationFavoriteList m_favorites;
  std::vector<MyItemLocationFavorite> m_rows;
  Clock m_clock;
};
