// The satellite list's logic.
#include "satellites/plot_sat_list_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <variant>

#include "core/file_utils.h"
#include "core/time_utils.h"
#include "satellites/tle_propagator_dlg.h"

namespace {

using ListValue = std::variant<int, double, std::string>;

// Cuts the result to 63 characters, so "%f" of a huge double, which can need over 300 digits, is
// shortened instead of overrunning the buffer.
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "%i-%02i-%02i" of the UTC calendar date of a time in seconds since 1970.
std::string EpochDate(double unixTime) {
  double jd = 0, second = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  UnixTimeToJD(&jd, unixTime);
  JDToCalendar(&year, &month, &day, &hour, &minute, &second, jd);
  char text[32];
  std::snprintf(text, sizeof text, "%i-%02i-%02i", year, month, day);
  return text;
}

// The entry's name without one trailing line feed and then one trailing carriage return.
std::string ListEntryName(const ARTSAT_POS& entry) {
  // One byte longer than the field and zero-filled, so a name that fills the whole field without a
  // NUL still ends in one before StripLineEnd runs.
  char name[sizeof entry.name + 1] = {};
  std::memcpy(name, entry.name, sizeof entry.name);
  StripLineEnd(name);
  return name;
}

// Gives the typed value behind a column, so sorting compares numbers as numbers: 9.5 sorts before
// 10.2, which text order would reverse. A column must give the same alternative for each row,
// because comparing variants looks at the alternative before the value. A new column needs a line
// here to be both shown and sortable.
std::optional<ListValue> ColumnValue(const PlotSatListItem& item, std::string_view column) {
  if (column == "Num") return item.num;
  if (column == "CatNum") return item.catNum;
  if (column == "Intl") return item.intl;
  if (column == "Epoch") return item.epoch;
  if (column == "Name") return item.name;
  if (column == "Eccentricity") return item.eccentricity;
  if (column == "Inclination") return item.inclination;
  if (column == "RAAN") return item.raan;
  if (column == "RevsDay") return item.revsDay;
  if (column == "Alt") return item.alt;
  if (column == "Shadow") return item.shadow;
  return std::nullopt;
}

}  // namespace

// Num and Alt are handled before the general lookup because their text differs from their sort
// value: num 0 is shown as "1", and an altitude of 417.256 as "417.26". Other doubles get six
// decimals, so 51.6 reads "51.600000".
std::optional<std::string> PlotSatListCellText(const PlotSatListItem& item, std::string_view column) {
  if (column == "Num") return std::to_string(item.num + 1);
  if (column == "Alt") return Printed("%.2f", item.alt);
  const std::optional<ListValue> value = ColumnValue(item, column);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  if (const auto* number = std::get_if<double>(&*value)) return Printed("%f", *number);
  return std::to_string(std::get<int>(*value));
}

CPlotSatListDlg::CPlotSatListDlg(PlotSatListView* view, PlotSatListHost* host) : m_pView(view), m_pHost(host) {}

CPlotSatListDlg::~CPlotSatListDlg() { FreeArtSatList(&m_entries); }

// The old list is released before the copying starts, so the argument must not be this object's
// own Entries(). The view is not told; RefreshTable has to follow to make and show the new rows.
void CPlotSatListDlg::SetList(const ArtSatPosList& entries) {
  FreeArtSatList(&m_entries);
  // Rows refer to entries by index, so rows of the old list must not survive into the new one.
  m_items.clear();
  m_entries.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) CopyArtSatPos(&m_entries[i], entries[i]);
}

void CPlotSatListDlg::RefreshTable() {
  m_items.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    ARTSAT_POS& entry = m_entries[i];
    PlotSatListItem item;
    item.entry = i;
    item.num = static_cast<int>(m_items.size());
    // The number is also written back into the entry. A later SortItems changes neither copy, so
    // both keep the list order and not the place on screen.
    entry.row = item.num;
    item.name = ListEntryName(entry);
    // An entry without TLE data still gets a row, with its name, empty texts and zeros.
    if (entry.tleInfo) {
      const ARTSAT_TLE_INFO& info = *entry.tleInfo;
      item.catNum = std::string(FixedText(info.catalogNumber));
      item.intl = std::string(FixedText(info.designator));
      item.epoch = EpochDate(info.epoch);
      item.eccentricity = info.eccentricity;
      item.inclination = info.inclination;
      item.raan = info.node;
      item.revsDay = info.revsPerDay;
      item.alt = info.altitude;
      item.shadow = info.inShadow;
    }
    m_items.push_back(std::move(item));
  }
  m_pView->ReloadTable();
}

bool CPlotSatListDlg::SortItems(std::string_view column, bool ascending) {
  // Tries the column on a default row first: the comparator below dereferences the optional
  // unchecked, so an unknown name has to be turned away here.
  if (!ColumnValue(PlotSatListItem{}, column)) return false;
  // The stable sort keeps the earlier order among equal values: sorting by Name and then by
  // Inclination leaves the names ordered within each inclination. Descending swaps the operands
  // instead of negating the result, since a negated "less" would be true for equal values and
  // break the ordering std::stable_sort requires.
  std::stable_sort(m_items.begin(), m_items.end(), [&](const PlotSatListItem& a, const PlotSatListItem& b) {
    const ListValue va = *ColumnValue(a, column), vb = *ColumnValue(b, column);
    return ascending ? va < vb : vb < va;
  });
  m_pView->ReloadTable();
  return true;
}

// Opens the propagator before looking at the rows, so a selection without a valid row still opens
// the window and then returns null.
CTLEPropagatorDlg* CPlotSatListDlg::PrepareHandOver(const std::vector<int>& selectedRows,
                                                    ArtSatPosList* entries) {
  CTLEPropagatorDlg* propagator = m_pHost->GetDlgTLEPropagator();
  if (propagator == nullptr) {
    m_pHost->ShowWndTLEPropagator();
    // Asks again after the show request, as the pointer fetched before is null and opening may not
    // have produced a window.
    propagator = m_pHost->GetDlgTLEPropagator();
  }
  if (propagator == nullptr) return nullptr;
  // The set both orders the rows and drops repeats: a selection of 4, 1, 4 is handed over as 1, 4.
  const std::set<int> rows(selectedRows.begin(), selectedRows.end());
  for (int r : rows) {
    if (r < 0 || static_cast<size_t>(r) >= m_items.size()) continue;
    // Goes from table row to item to entry. After a sort the row index no longer matches the entry
    // index; if row 0 shows entry 7, entry 7 is the one copied.
    entries->push_back(m_entries[m_items[static_cast<size_t>(r)].entry]);
  }
  // A non-null result therefore guarantees at least one entry, which is why the attach handlers
  // can take entries[0] without a test.
  return entries->empty() ? nullptr : propagator;
}

void CPlotSatListDlg::OnAddToTLEPropagator(const std::vector<int>& selectedRows) {
  ArtSatPosList entries;
  CTLEPropagatorDlg* propagator = PrepareHandOver(selectedRows, &entries);
  if (propagator == nullptr) return;
  for (const ARTSAT_POS& entry : entries) propagator->AddTLE(&entry);
  // One refresh after the loop covers all the added entries.
  propagator->RefreshTable(true, true);
}

void CPlotSatListDlg::OnAttachToDataset(const std::vector<int>& selectedRows) {
  ArtSatPosList entries;
  // entries[0] is the topmost valid row, not the one clicked first: a selection of 7, 2 attaches
  // row 2.
  if (CTLEPropagatorDlg* propagator = PrepareHandOver(selectedRows, &entries)) propagator->AttachToDataset(entries[0]);
}

void CPlotSatListDlg::OnAttachToSessionPlanner(const std::vector<int>& selectedRows) {
  ArtSatPosList entries;
  if (CTLEPropagatorDlg* propagator = PrepareHandOver(selectedRows, &entries))
    propagator->AttachToSessionPlanner(entries[0]);
}

void CPlotSatListDlg::OnAttachToSatelliteViewer(const std::vector<int>& selectedRows) {
  ArtSatPosList entries;
  if (CTLEPropagatorDlg* propagator = PrepareHandOver(selectedRows, &entries))
    propagator->SendToSatelliteViewer(entries[0]);
}
