// The standard-pairs window's logic.
#include "transforms/std_mag_pairs_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/format_text.h"
#include "core/message_codes.h"
#include "transforms/std_coefficients_dlg.h"

namespace {

// The pairing radius in pixels of image 0.
constexpr double kPairRadiusPixels = 5.0;

} // namespace

// Only default settings are in place after construction; InitWindow has to run before there are
// pairs or pop-up items to work on.
CStdMagPairsDlg::CStdMagPairsDlg(StdMagPairsView *view, StdMagPairsHost *host)
    : m_pView(view), m_pHost(host), m_settings(DefaultStdMagPairsSettings()) {}

// wParam is the stage and lParam the percentage, which only stage 1 uses. Refresh calls this
// directly with stage 2 before its work and stage 0 after it, so the table is reloaded only once
// the new rows are complete.
void CStdMagPairsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_PROGRESS_GENERIC)
    return;
  switch (wParam) {
  case 0:
    m_pView->SetGraphStatus("Loading complete", false);
    m_pView->ReloadTable();
    break;
  case 1:
    m_pView->SetGraphStatus(
        FormatText("Loading... (%i%%)", static_cast<int>(lParam)), true);
    break;
  case 2:
    m_pView->SetGraphStatus("Populating list control...", true);
    break;
  case 3:
    m_pView->SetGraphStatus("Ready.", true);
    break;
  default:
    break;
  }
}

// The order matters: the settings supply the limits and marker size, the pairs decide which types
// are listed, the selected type decides the quantities, and Refresh reads all of these.
void CStdMagPairsDlg::InitWindow() {
  const double scale = m_pHost->GetFirstImagePixelScale();
  // Without a usable scale one arcsecond per pixel is assumed, which makes the pairing radius 5
  // arcseconds; a scale of 0.8 makes it 4.
  m_pixelScale = scale > 0 ? scale : 1.0;
  LoadStdMagPairsSettings(m_settings);
  ShowLimits();
  m_pairs.clear();
  // Without measurements the pair list stays empty, the type and quantity pop-ups get no items and
  // the graph is labelled "no data".
  if (const auto *measurements = m_pHost->GetStdMeasurements())
    m_pairs = BuildStdMagPairs(*measurements, kPairRadiusPixels * m_pixelScale);
  FillTypeCombo();
  FillQuantityCombo();
  FillSizeCombo();
  Refresh();
}

void CStdMagPairsDlg::ShowLimits() {
  m_pView->SetLimitTexts({FormatText("%.2f", m_settings.minSNR),
                          FormatText("%.2f", m_settings.maxSNR),
                          FormatText("%i", m_settings.minADU),
                          FormatText("%i", m_settings.maxADU)});
}

// Lists only the types that have at least one pair, filtered or not. m_types is filled in parallel
// with the texts, so the index the view returns leads straight to the type.
void CStdMagPairsDlg::FillTypeCombo() {
  m_types.clear();
  std::vector<std::string> items;
  for (const auto &type : StdPairTypes()) {
    const bool present =
        std::any_of(m_pairs.begin(), m_pairs.end(), [&](const STD_MAG_PAIR &p) {
          return std::string(p.type) == type.text;
        });
    if (present)
      m_types.push_back(&type), items.push_back(type.text);
  }
  m_pView->SetTypeItems(items, items.empty() ? -1 : 0);
}

void CStdMagPairsDlg::FillQuantityCombo() {
  std::vector<std::string> items;
  if (const StdPairType *type = SelectedType())
    for (const auto &q : type->quantities)
      items.push_back(q.text);
  m_pView->SetQuantityItems(items, items.empty() ? -1 : 0);
}

// Sizes run from 1 to 6 and indexes from 0 to 5, hence the 1 subtracted here and added again in
// OnPopUpSize.
void CStdMagPairsDlg::FillSizeCombo() {
  m_pView->SetSizeItems({"1", "2", "3", "4", "5", "6"},
                        m_settings.markerSize - 1);
}

const StdPairType *CStdMagPairsDlg::SelectedType() const {
  const int index = m_pView->SelectedType();
  return index >= 0 && index < static_cast<int>(m_types.size()) ? m_types[index]
                                                                : nullptr;
}

// The menu index cannot serve as the number: in V-I, index 1 is I-i, whose number is 2.
int CStdMagPairsDlg::SelectedQuantityNumber() const {
  const StdPairType *type = SelectedType();
  const int index = m_pView->SelectedQuantity();
  if (type == nullptr || index < 0 ||
      index >= static_cast<int>(type->quantities.size()))
    return kNoQuantity;
  // The number follows from the texts of both pop-ups (the quantity pop-up lists the type's texts).
  return StdPairQuantityNumber(type->text, type->quantities[index].text);
}

// Classification comes first because the table, the fit and the graph all read the flags and
// values it sets. The fit precedes the graph, which shows its line, slope and R2.
void CStdMagPairsDlg::Refresh() {
  HandleMessage(MSG_PROGRESS_GENERIC, 2, 0);
  const StdPairType *type = SelectedType();
  ClassifyStdMagPairs(m_pairs, m_settings, type ? type->filter1 : -1,
                      type ? type->filter2 : -1, SelectedQuantityNumber());
  FillTable();
  m_fit = FitStdMagPairs(m_pairs);
  m_pView->SetGraphStatus("Loading...", true);
  FillGraph();
  HandleMessage(MSG_PROGRESS_GENERIC, 0, 0);
}

// Rows point into m_pairs, so they must be rebuilt whenever that vector is replaced or resized.
// Numbers count the active pairs only and shift when one drops out.
void CStdMagPairsDlg::FillTable() {
  m_arrItems.clear();
  for (const auto &p : m_pairs) {
    if (!p.Active())
      continue;
    MyItemStdMagPair row;
    row.pair = &p;
    row.Num = FormatText("%i", static_cast<int>(m_arrItems.size()) + 1);
    row.Type = p.type;
    row.UpperF1F2 = FormatText("%.4f", p.stdMag1 - p.stdMag2);
    row.LowerF1F2 = FormatText("%.4f", p.instMag1 - p.instMag2);
    row.Err_F1 = FormatText("%.4f", p.errStd1);
    row.Err_F2 = FormatText("%.4f", p.errStd2);
    row.Err_f1 = FormatText("%.4f", p.errInst1);
    row.Err_f2 = FormatText("%.4f", p.errInst2);
    m_arrItems.push_back(std::move(row));
  }
}

// Deactivated pairs are still plotted, though the fit ignores them, so they can be picked and
// restored. Plotting a pair clears its selection.
void CStdMagPairsDlg::FillGraph() {
  StdPairGraphData graph;
  for (auto &p : m_pairs) {
    if (p.filtered || p.deleted)
      continue;
    p.selected = false;
    // The first point sets the ranges; starting from the default zeros would force the origin into
    // view.
    if (graph.points.empty()) {
      graph.xMin = graph.xMax = p.x, graph.yMin = graph.yMax = p.y;
    } else {
      graph.xMin = std::min(graph.xMin, p.x),
      graph.xMax = std::max(graph.xMax, p.x);
      graph.yMin = std::min(graph.yMin, p.y),
      graph.yMax = std::max(graph.yMax, p.y);
    }
    graph.points.push_back(&p);
  }
  // Both margins are computed before any limit moves. A range of 0.2 to 1.0 has a margin of 0.2
  // and becomes 0.0 to 1.2.
  const double xMargin = (graph.xMax - graph.xMin) / 4,
               yMargin = (graph.yMax - graph.yMin) / 4;
  graph.xMin -= xMargin, graph.xMax += xMargin, graph.yMin -= yMargin,
      graph.yMax += yMargin;
  graph.slope = m_fit.slope, graph.intercept = m_fit.intercept;
  const StdPairType *type = SelectedType();
  const int quantity = m_pView->SelectedQuantity();
  graph.xLabel = type ? type->text : "no data";
  graph.yLabel = type && quantity >= 0 &&
                         quantity < static_cast<int>(type->quantities.size())
                     ? type->quantities[quantity].text
                     : "no data";
  graph.title =
      FormatText("Slope: %.3f   R2: %.3f", m_fit.slope, m_fit.rSquared);
  m_pView->ShowGraph(graph, m_settings.markerSize);
}

// Both flags are overwritten together: true, false deactivates, true, true deletes and false,
// false restores. Active() does not look at deleted, so a deletion must also pass deactivated as
// true to leave the table and the fit.
void CStdMagPairsDlg::SetSelectedFlags(bool deactivated, bool deleted) {
  for (auto &p : m_pairs)
    if (p.selected)
      p.deactivated = deactivated, p.deleted = deleted;
  Refresh();
}

// Clears the flags of every pair, whatever its type or selection.
void CStdMagPairsDlg::RestoreAll() {
  for (auto &p : m_pairs)
    p.deactivated = p.deleted = false;
  Refresh();
}

void CStdMagPairsDlg::GenerateCoefficients() {
  // The host may give no window; leaving here keeps the current classification untouched.
  CStdCoefficientsDlg *coefficients = m_pHost->ShowWndStdCoefficients();
  if (coefficients == nullptr)
    return;
  coefficients->ClearCoefficients();
  // Every type of the pop-up, each quantity in its menu order; the pop-ups keep their selection.
  for (const StdPairType *type : m_types) {
    for (const StdPairQuantity &q : type->quantities) {
      // This overwrites x, y and filtered in the shared pairs for each quantity, under the current
      // limits and without deactivated pairs. The closing Refresh brings back the values of the
      // selected type and quantity; m_fit is not touched in between.
      ClassifyStdMagPairs(m_pairs, m_settings, type->filter1, type->filter2,
                          q.number);
      const StdPairFit fit = FitStdMagPairs(m_pairs);
      coefficients->AddCoefficient(q.coefficient,
                                   StdPairCoefficient(q.number, fit.slope),
                                   fit.meanErr, fit.rSquared);
    }
  }
  coefficients->WriteCoefficients();
  Refresh();
}

// The texts come in the order ShowLimits writes them. A missing or non-numeric text reads as 0.
void CStdMagPairsDlg::OnRefresh() {
  const std::vector<std::string> texts = m_pView->GetLimitTexts();
  auto text = [&](size_t i) {
    return i < texts.size() ? texts[i].c_str() : "";
  };
  m_settings.minSNR = std::atof(text(0));
  m_settings.maxSNR = std::atof(text(1));
  m_settings.minADU = std::atoi(text(2));
  m_settings.maxADU = std::atoi(text(3));
  Refresh();
  SaveStdMagPairsSettings(m_settings);
}

// The quantities belong to the type, so they are refilled, with the first one selected, before
// Refresh reads the selection.
void CStdMagPairsDlg::OnPopUpHorz() {
  FillQuantityCombo();
  Refresh();
}

void CStdMagPairsDlg::OnPopUpVert() { Refresh(); }

void CStdMagPairsDlg::OnPopUpSize(int index) {
  m_settings.markerSize = index + 1;
  Refresh();
  SaveStdMagPairsSettings(m_settings);
}
