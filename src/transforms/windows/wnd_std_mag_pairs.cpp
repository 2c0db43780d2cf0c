// The standard-pairs window.
#include "transforms/windows/wnd_std_mag_pairs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "transforms/windows/pop_up_fill.h"
#include "transforms/windows/view_graph_std_pair.h"
#include "ui/windows/view_axis_range.h"

namespace {

// Shows pairs of standard magnitudes in a table and as a graph with a fitted line, under controls
// for type, quantity, marker size and limits. The pop-ups and buttons call the dialog object,
// which reads the limits and selections back through the view methods and then sends rows to
// ReloadTable and points to ShowGraph. The two axis range controls bypass the dialog and change
// the graph directly. m_bReloading holds back the handlers while the dialog sets up the window.
const char *const kPairColumns[] = {"Num",       "Type",   "UpperF1F2",
                                    "LowerF1F2", "Err_F1", "Err_F2",
                                    "Err_f1",    "Err_f2"};
// The order is shared with m_txtLimits, and so with SetLimitTexts and GetLimitTexts: index 0 is
// the lowest SNR, index 3 the highest ADU.
const char *const kLimitCaptions[] = {
    "Min SNR:", "Max SNR:", "Min ADU:", "Max ADU:"};

} // namespace

WndStdMagPairs::WndStdMagPairs(std::string windowNibName,
                               std::unique_ptr<StdMagPairsHost> host,
                               std::unique_ptr<GraphStdPairHost> graphHost)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)),
      m_pGraphHost(std::move(graphHost)) {}

WndStdMagPairs::~WndStdMagPairs() = default;

void WndStdMagPairs::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow *w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_std_mag_pairs");
  auto *grid = new QGridLayout(w);

  m_comboHorz = new QComboBox(w);
  m_comboVert = new QComboBox(w);
  m_comboSize = new QComboBox(w);
  grid->addWidget(new QLabel("Type:", w), 0, 0);
  grid->addWidget(m_comboHorz, 0, 1);
  grid->addWidget(new QLabel("Quantity:", w), 0, 2);
  grid->addWidget(m_comboVert, 0, 3);
  grid->addWidget(new QLabel("Marker size:", w), 0, 4);
  grid->addWidget(m_comboSize, 0, 5);
  for (int i = 0; i < 4; ++i) {
    m_txtLimits[i] = new QLineEdit(w);
    // Lays the four limits out two to a row, each caption left of its field. For i = 1 the row is
    // 1 + 0 = 1 with columns 2 and 3; for i = 2 the row is 2 with columns 0 and 1.
    grid->addWidget(new QLabel(kLimitCaptions[i], w), 1 + i / 2, 2 * (i % 2));
    grid->addWidget(m_txtLimits[i], 1 + i / 2, 2 * (i % 2) + 1);
  }
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnRestore = new QPushButton("Restore", w);
  m_btnGenerate = new QPushButton("Generate", w);
  grid->addWidget(m_btnRefresh, 1, 4);
  grid->addWidget(m_btnRestore, 2, 4);
  grid->addWidget(m_btnGenerate, 1, 5);
  m_tablePairs = new QTableWidget(w);
  SetUpListTable(m_tablePairs, kPairColumns);
  // The rows are for reading only, so there is no selection handler and ReloadTable needs no guard
  // against one.
  m_tablePairs->setSelectionMode(QAbstractItemView::NoSelection);
  grid->addWidget(m_tablePairs, 3, 0, 1, 6);
  auto *graphGrid = new QGridLayout;
  m_viewAxisVert = new ViewAxisRange(w);
  m_viewAxisVert->setFixedWidth(24);
  // The graph view gets a plain pointer to the graph host, which this window owns and must keep
  // for as long as the view uses it.
  m_viewGraphStdPair = new ViewGraphStdPair(m_pGraphHost.get(), w);
  m_viewGraphStdPair->setMinimumHeight(320);
  m_viewAxisHorz = new ViewAxisRange(w);
  m_viewAxisHorz->setFixedHeight(24);
  graphGrid->addWidget(m_viewAxisVert, 0, 0);
  graphGrid->addWidget(m_viewGraphStdPair, 0, 1);
  graphGrid->addWidget(m_viewAxisHorz, 1, 1);
  grid->addLayout(graphGrid, 4, 0, 1, 6);
  grid->setRowStretch(3, 1);
  grid->setRowStretch(4, 2);
  w->resize(760, 760);
  // Needs both axis views, so it comes after they are made, and it comes before InitWindow so that
  // the ranges are attached when the dialog first sets up the window.
  setUpAxisRanges();

  m_bReloading = true;
  m_pDlgStdMagPairs = std::make_unique<CStdMagPairsDlg>(this, m_pHost.get());
  m_pDlgStdMagPairs->SetWnd(this);
  // The dialog is already stored in the member here, since ReloadTable asks it for the rows and
  // returns at once if it is null.
  m_pDlgStdMagPairs->InitWindow();
  m_bReloading = false;

  // One test covers both cases in which a handler must not run: the first fill, and the time after
  // doClose has reset the dialog.
  auto logic = [this] {
    return m_bReloading ? nullptr : m_pDlgStdMagPairs.get();
  };
  connect(m_comboHorz, &QComboBox::activated, this, [logic] {
    if (auto *d = logic())
      d->OnPopUpHorz();
  });
  connect(m_comboVert, &QComboBox::activated, this, [logic] {
    if (auto *d = logic())
      d->OnPopUpVert();
  });
  // The marker size arrives as the index of the chosen item, whereas for type and quantity the
  // dialog asks the view for the index.
  connect(m_comboSize, &QComboBox::activated, this, [logic](int index) {
    if (auto *d = logic())
      d->OnPopUpSize(index);
  });
  connect(m_btnRefresh, &QPushButton::clicked, this, [logic] {
    if (auto *d = logic())
      d->OnRefresh();
  });
  connect(m_btnRestore, &QPushButton::clicked, this, [logic] {
    if (auto *d = logic())
      d->RestoreAll();
  });
  connect(m_btnGenerate, &QPushButton::clicked, this, [logic] {
    if (auto *d = logic())
      d->OnGenerate();
  });
}

void WndStdMagPairs::setUpAxisRanges() {
  // The first callback serves the horizontal control and sets the X bounds, the second serves the
  // vertical one and sets Y. Each looks the graph up anew through Graph() and does nothing if
  // there is none. Both bounds are set before the single redraw, so no half-changed range is drawn
  // by these callbacks.
  AttachGraphAxisRanges(
      m_viewAxisHorz, m_viewAxisVert, this,
      [this](double low, double high) {
        if (CGraphStdPairCtrl *graph = Graph()) {
          graph->SetXMin(low);
          graph->SetXMax(high);
          graph->Redraw();
        }
      },
      [this](double low, double high) {
        if (CGraphStdPairCtrl *graph = Graph()) {
          graph->SetYMin(low);
          graph->SetYMax(high);
          graph->Redraw();
        }
      });
}

// Null before windowDidLoad has made the graph view; callers test the result for that reason.
CGraphStdPairCtrl *WndStdMagPairs::Graph() const {
  return m_viewGraphStdPair ? m_viewGraphStdPair->getGraphStdPairCtrl()
                            : nullptr;
}

void WndStdMagPairs::doClose() {
  // The dialog goes first, so it can't send anything more to the graph once the view has been told
  // that it will close.
  m_pDlgStdMagPairs.reset();
  // The view is null if the window closes without having loaded.
  if (m_viewGraphStdPair)
    m_viewGraphStdPair->willClose();
  MyWindowController::doClose();
}

void WndStdMagPairs::SetTypeItems(const std::vector<std::string> &items,
                                  int selected) {
  FillPopUp(m_comboHorz, items);
  // The index is set after the fill because it refers to the new items; -1 leaves the pop-up with
  // no current item.
  m_comboHorz->setCurrentIndex(selected);
}

int WndStdMagPairs::SelectedType() const { return m_comboHorz->currentIndex(); }

void WndStdMagPairs::SetQuantityItems(const std::vector<std::string> &items,
                                      int selected) {
  FillPopUp(m_comboVert, items);
  m_comboVert->setCurrentIndex(selected);
}

int WndStdMagPairs::SelectedQuantity() const {
  return m_comboVert->currentIndex();
}

void WndStdMagPairs::SetSizeItems(const std::vector<std::string> &items,
                                  int selected) {
  FillPopUp(m_comboSize, items);
  m_comboSize->setCurrentIndex(selected);
}

void WndStdMagPairs::SetLimitTexts(const std::vector<std::string> &texts) {
  // Copes with a list of any length: with two texts only the SNR fields change, and texts past the
  // fourth are ignored.
  for (size_t i = 0; i < 4 && i < texts.size(); ++i)
    m_txtLimits[i]->setText(QString::fromStdString(texts[i]));
}

std::vector<std::string> WndStdMagPairs::GetLimitTexts() const {
  std::vector<std::string> texts;
  // Returns the raw text in caption order; an empty field gives an empty string, so positions
  // never shift and the caller does the number parsing.
  for (QLineEdit *field : m_txtLimits)
    texts.push_back(field->text().toStdString());
  return texts;
}

void WndStdMagPairs::ReloadTable() {
  if (!m_pDlgStdMagPairs)
    return;
  const std::vector<MyItemStdMagPair> &rows = m_pDlgStdMagPairs->Rows();
  m_tablePairs->clearContents();
  m_tablePairs->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const MyItemStdMagPair &r = rows[i];
    // The order of the cells must match kPairColumns. Err_F1 and Err_f1 differ only in case and
    // are separate columns, so take care not to swap them.
    const std::vector<std::string> cells = {r.Num,       r.Type,   r.UpperF1F2,
                                            r.LowerF1F2, r.Err_F1, r.Err_F2,
                                            r.Err_f1,    r.Err_f2};
    SetListRow(m_tablePairs, static_cast<int>(i), cells);
  }
}

void WndStdMagPairs::ShowGraph(const StdPairGraphData &graph,
                               int markerSize) {
  CGraphStdPairCtrl *g = Graph();
  if (!g)
    return;
  // Clears the graph before the new points go in, so that points from an earlier selection don't
  // mix with them.
  g->Reset();
  for (STD_MAG_PAIR *p : graph.points)
    g->AddPoint(p);
  g->SetLine(graph.slope, graph.intercept);
  g->SetXTitle(graph.xLabel);
  g->SetYTitle(graph.yLabel);
  g->SetTitle(graph.title);
  g->SetXLabelFormat("%.1f");
  g->SetMarkerSize(markerSize);
  // The range controls and the graph each keep their own bounds, so the same limits go to both;
  // otherwise the controls would show a span that differs from the plotted one.
  SetAxisRangeSpan(m_viewAxisHorz->getAxisRangeCtrl(), graph.xMin, graph.xMax);
  SetAxisRangeSpan(m_viewAxisVert->getAxisRangeCtrl(), graph.yMin, graph.yMax);
  g->SetXMin(graph.xMin);
  g->SetXMax(graph.xMax);
  g->SetYMin(graph.yMin);
  g->SetYMax(graph.yMax);
}

void WndStdMagPairs::SetGraphStatus(const std::string &text, bool shown) {
  // The arguments change places here: this method takes the text first, SetStatus the flag first.
  // Without a graph the status is dropped.
  if (CGraphStdPairCtrl *g = Graph())
    g->SetStatus(shown, text);
}
