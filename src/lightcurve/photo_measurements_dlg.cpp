// The measurements window's logic.
#include "lightcurve/photo_measurements_dlg.h"

#include <algorithm>
#include <string_view>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/heliocentric_date.h"
#include "lightcurve/photometry_dlg.h"
#include "photometry/comp_stars_active_dlg.h"
#include "review/track_list_csv.h"

// Keeps the measurements table as two parallel lists, the point pointers and their cell texts, and
// carries the row selection to the light curve, the image viewer and the edits of the set. A fill
// runs ClearTable, AddRow for each point, then ReloadTable. Deleting, moving and listing
// comparison stars first turn the selected rows into tableMark flags and then work on the set
// through those flags. A selection made from code goes through a one-shot timer and can hide its
// own echo from OnSelectionChanged.
const char* const kPhotoMeasurementColumns[24] = {
    "Num",         "Date",       "JD",           "JD_LTC", "HJD",     "ExpTime", "dT",   "Elapsed",
    "MagMeasured", "MagAbsolute", "MagUncertainty", "SNR", "Band",    "DistTgtEarth", "DistTgtSun", "Phase",
    "Alt",         "Airmass",    "PABL",         "PABB",   "Speed",   "PA",      "RA",   "DE"};

// These 23 names follow the order of MeasurementValues; the table has one column more because Num
// stands in front.
const char* const kPhotoMeasurementsCsvHeader =
    "DateObs,JD_Unc,JD_LTC,HJD,ExpTime(sec),DeltaTime(min),Elapsed(min),MagMeasured,MagNormalized,MagUnc,ObjSNR,"
    "MagBand,DistEarthAU,DistSunAU,Phase,Alt,Airmass,PABL,PABB,Speed,PA,RA,Dec\r\n";

namespace {

constexpr const char* kNoMeasurementValue = "---";

// strnlen stops at the field's size, so a field filled to its last byte without a NUL is still
// read within bounds.
std::string MeasurementText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The value in that form when the flag is set, else the stand-in text.
std::string Flagged(bool valid, const char* format, double value, const char* absent) {
  return valid ? FormatText(format, value) : std::string(absent);
}

// Outside texts (names, imported positions) quoted only when they would break the line apart.
std::string MeasurementCsvText(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  return CsvTextField(text);
}

// The 23 values of a point from the date on, in the order both the table and the CSV use; absent
// stands for a value whose flag is clear.
std::vector<std::string> MeasurementValues(const PHOTOMETRY_ENTRY& p, double hjd, const char* absent) {
  // Arguments are evaluated before Flagged looks at its flag, so the SNR needs its own null test
  // on the observation. Speed and position angle have no flag of their own here and follow
  // phaseValid.
  return {MeasurementText(p.dateText, sizeof p.dateText),
          FormatText("%f", p.jd),
          Flagged(p.ltcValid == 1, "%f", p.jdLtc, absent),
          FormatText("%f", hjd),
          FormatText("%f", p.expTotal),
          FormatText("%f", p.deltaMin),
          FormatText("%f", p.elapsedMin),
          FormatText("%f", p.magMeasured),
          Flagged(p.magAbsoluteValid != 0, "%f", p.magAbsolute, absent),
          FormatText("%f", p.magUncertainty),
          Flagged(p.observation != nullptr, "%.1f", p.observation ? p.observation->snr : 0, absent),
          MeasurementText(p.band, sizeof p.band),
          Flagged(p.distValid == 1, "%f", p.distEarth, absent),
          Flagged(p.distValid == 1, "%f", p.distSun, absent),
          Flagged(p.phaseValid == 1, "%.1f", p.phaseAngle, absent),
          Flagged(p.altitudeValid == 1, "%.1f", p.altitude, absent),
          Flagged(p.airmassValid == 1, "%.3f", p.airmass, absent),
          Flagged(p.pablValid == 1, "%.1f", p.pabl, absent),
          Flagged(p.pabbValid == 1, "%.1f", p.pabb, absent),
          Flagged(p.phaseValid == 1, "%.2f", p.speed, absent),
          Flagged(p.phaseValid == 1, "%.1f", p.posAngle, absent),
          MeasurementText(p.raText, sizeof p.raText),
          MeasurementText(p.decText, sizeof p.decText)};
}

// The values that are texts of the point (date, band, RA, Dec).
constexpr size_t kMeasurementTextValues[] = {0, 11, 21, 22};

}  // namespace

std::vector<std::string> PhotoMeasurementCells(const PHOTOMETRY_ENTRY& p, int num) {
  // Uses the stored heliocentric date as it is, since the point is const here; only the CSV path
  // computes a missing one.
  std::vector<std::string> cells = MeasurementValues(p, p.hjd, kNoMeasurementValue);
  cells.insert(cells.begin(), FormatText("%i", num));
  return cells;
}

double EnsureHeliocentricJD(PHOTOMETRY_ENTRY& point) {
  // Zero or a negative value means not computed yet. The result is kept in the point, so later
  // calls return it without computing again.
  if (point.hjd <= 0) point.hjd = HeliocentricDateOf(point.jd, point.raDeg, point.decDeg);
  return point.hjd;
}

std::string PhotoMeasurementCsvLine(PHOTOMETRY_ENTRY& p) {
  std::vector<std::string> values = MeasurementValues(p, EnsureHeliocentricJD(p), "na");
  // Only these four texts can hold a comma, a quote or a line break; the rest are formatted
  // numbers or "na". The indices count from the date as 0 and must move with the order in
  // MeasurementValues.
  for (size_t i : kMeasurementTextValues) values[i] = MeasurementCsvText(values[i]);
  std::string line = values[0];
  for (size_t i = 1; i < values.size(); ++i) line += "," + values[i];
  return line + "\r\n";
}

CPhotoMeasurementsDlg::CPhotoMeasurementsDlg(PhotoMeasurementsHost& host, PhotoMeasurementsView& view)
    : m_host(host), m_view(view) {}

void CPhotoMeasurementsDlg::ClearTable() {
  m_rows.clear();
  m_cells.clear();
  m_view.RowsReloaded(m_cells);
}

void CPhotoMeasurementsDlg::AddRow(PHOTOMETRY_ENTRY* point) {
  if (point == nullptr) return;
  const int count = static_cast<int>(m_rows.size());
  // Both lists grow together, so one index serves for the point and its cells. tableRow counts
  // from 1 like the Num column, while FindRow and the view's rows count from 0. The view learns of
  // the row only at ReloadTable.
  m_rows.push_back(point);
  m_cells.push_back(PhotoMeasurementCells(*point, count + 1));
  point->tableRow = count + 1;
}

void CPhotoMeasurementsDlg::ReloadTable() { m_view.RowsReloaded(m_cells); }

int CPhotoMeasurementsDlg::FindRow(const PHOTOMETRY_ENTRY* point) const {
  const auto it = std::find(m_rows.begin(), m_rows.end(), point);
  return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

void CPhotoMeasurementsDlg::SelectRowDeferred(bool clearFirst, bool suppressEcho, int row) {
  m_clearFirst = clearFirst;
  m_suppressEcho = suppressEcho;
  // There is a single pending request: a second call before the timer fires replaces the first.
  m_pendingRow = row;
  m_view.ArmDeferredSelection(1);
}

int CPhotoMeasurementsDlg::GetRowBeforeSelection() {
  const std::vector<int> rows = m_view.SelectedRows();
  const int first = rows.empty() ? 0 : rows.front();
  // The row above the first selected one, held at 0: rows 3 and 5 give 2, while row 0 or no
  // selection gives 0.
  return std::max(first, 1) - 1;
}

void CPhotoMeasurementsDlg::OnDeferredSelection() {
  if (m_clearFirst) {
    for (PHOTOMETRY_ENTRY* point : m_rows) point->tableMark = 0;
    m_view.ClearSelection();
  }
  // The table may have been refilled between arming and firing, so the row is checked against the
  // present rows.
  if (m_pendingRow >= 0 && m_pendingRow < static_cast<int>(m_rows.size())) {
    // Set before SelectRow, so that a selection notice raised from within that call already finds
    // the flag.
    m_ignoreNextSelection = m_suppressEcho;
    m_view.SelectRow(m_pendingRow);
  }
}

void CPhotoMeasurementsDlg::OnSelectionChanged() {
  // The flag swallows one notice and is then cleared, so the next selection is handled normally.
  if (m_ignoreNextSelection) {
    m_ignoreNextSelection = false;
    return;
  }
  const std::vector<int> rows = m_view.SelectedRows();
  if (m_host.GetDlgPhotometry() == nullptr || rows.empty()) return;
  std::vector<PHOTOMETRY_ENTRY*> points;
  for (int row : rows) {
    if (row >= 0 && row < static_cast<int>(m_rows.size())) points.push_back(m_rows[static_cast<size_t>(row)]);
  }
  if (points.empty()) return;
  if (m_host.IsLightcurveOpen()) m_host.SelectLightcurvePoints(points);
  // With several rows selected, only the topmost valid one is shown in the viewer.
  if (const OBSERVATION_ENTRY* observation = points.front()->observation) {
    m_host.ShowObservationInViewer(*observation, nullptr);
  }
}

void CPhotoMeasurementsDlg::MarkSelection() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  PHOTOMETRY_SET* set = photometry != nullptr ? photometry->GetCurrentSet() : nullptr;
  if (set != nullptr) {
    // Marks outlive the action that set them, so the whole set is cleared first; otherwise points
    // from an earlier selection would be deleted or moved too.
    for (PhotometryEntryPtr& point : set->entries) point->tableMark = 0;
  }
  for (int row : m_view.SelectedRows()) {
    if (row >= 0 && row < static_cast<int>(m_rows.size())) m_rows[static_cast<size_t>(row)]->tableMark = 1;
  }
}

void CPhotoMeasurementsDlg::SaveCsv() {
  const std::optional<std::string> path = m_view.ChooseSaveFile("csv", "CSV files");
  if (!path) return;
  if (!WriteCsv(*path)) {
    MessageBox("Error", "Could not open file for writing\r\nMake sure it is not already open.",
               MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Info", "CSV file saved OK.\r\nWould you like to open it?", MessageBoxStyle::kYesNo) == MB_RESULT_YES) {
    m_view.OpenInTextEditor(*path);
  }
}

bool CPhotoMeasurementsDlg::WriteCsv(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::string text = kPhotoMeasurementsCsvHeader;
  for (PHOTOMETRY_ENTRY* point : m_rows) text += PhotoMeasurementCsvLine(*point);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts as
  // well, because buffered data may fail only at that moment.
  return std::fclose(file) == 0 && written;
}

void CPhotoMeasurementsDlg::DeleteSelected() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  PHOTOMETRY_SET* set = photometry != nullptr ? photometry->GetCurrentSet() : nullptr;
  if (set == nullptr) return;
  // Read before the refresh below, which can refill the table and lose the selection.
  const std::vector<int> rows = m_view.SelectedRows();
  const int first = rows.empty() ? 0 : rows.front();
  MarkSelection();
  std::erase_if(set->entries, [](const PhotometryEntryPtr& point) { return point->tableMark != 0; });
  // The set owns the points, so the pointers of the erased ones are no longer valid and must go
  // before anything below looks at the rows.
  m_rows.clear();
  photometry->RefreshSets();
  if (m_host.IsLightcurveOpen()) m_host.RebuildLightcurve();
  // Selects the row above the deleted ones: after deleting rows 4 to 6 it is row 3. The echo is
  // not suppressed, so the light curve and the viewer follow.
  SelectRowDeferred(false, false, std::max(first, 1) - 1);
}

void CPhotoMeasurementsDlg::MoveToNewSet() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  PHOTOMETRY_SET* set = photometry != nullptr ? photometry->GetCurrentSet() : nullptr;
  if (set == nullptr) return;
  MarkSelection();
  PhotometryEntryList moved;
  PhotometryEntryList kept;
  // Splits the list in one pass and keeps the order on both sides. The pointers are moved, leaving
  // set->entries with emptied ones until the next line replaces it.
  for (PhotometryEntryPtr& point : set->entries) (point->tableMark != 0 ? moved : kept).push_back(std::move(point));
  set->entries = std::move(kept);
  PhotometrySetPtr created = CPhotometryDlg::CreateSet(0);
  CPhotometryDlg::CopySetHeader(*created, *set);
  CPhotometryDlg::AddEntriesToSet(*created, std::move(moved));
  // Ownership passes to the photometry window here, so created must not be used afterwards.
  photometry->AppendSet(std::move(created));
  photometry->RefreshSets();
}

void CPhotoMeasurementsDlg::ViewCompStars() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  PHOTOMETRY_SET* set = photometry != nullptr ? photometry->GetCurrentSet() : nullptr;
  if (set == nullptr) return;
  CCompStarsActiveDlg* compStars = m_host.ShowCompStarsActive();
  if (compStars == nullptr) return;
  MarkSelection();
  compStars->ClearList();
  for (const PhotometryEntryPtr& point : set->entries) {
    if (point->tableMark == 0) continue;
    if (point->observation != nullptr) compStars->AddFromObservation(point->observation->refStars);
    // Stops at the first marked point in set order, even when it has no observation; the list then
    // stays empty.
    break;
  }
  compStars->RefreshTable();
}
