// The orbit heat map window.
#include "satellites/windows/wnd_plot_sat_heatmap.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "satellites/plot_sat_dlg.h"
#include "ui/windows/my_slider.h"

// Turns slider, combo and button input into calls on a CPlotSatHeatmapDlg, and lets that logic
// write values back through the view setters. Both directions share m_bFilling: while it is set,
// changes made by the program are not taken for user input. A slider change goes to the logic,
// then refreshes the viewer's plot if there is one, and then schedules a delayed save. The logic
// exists only between windowDidLoad and doClose, so the handlers that use it test the pointer
// first.
WndPlotSatHeatmap::WndPlotSatHeatmap(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSatHeatmap::~WndPlotSatHeatmap() = default;

void WndPlotSatHeatmap::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plot_sat_heatmap");
  auto* grid = new QGridLayout(w);
  m_comboFilterSlot = new QComboBox(w);
  m_btnEditFilters = new QPushButton("Edit Filters", w);
  m_btnGenerateHeatmap = new QPushButton("Generate", w);
  m_sliderMinCount = new MySlider(Qt::Horizontal, w);
  m_sliderMaxCount = new MySlider(Qt::Horizontal, w);
  m_sliderMinCount->setRange(0, 200);
  // The maximum starts at 1, so a stored 0 would show as 1; values above 200 show as 200 on either
  // slider, because QSlider clamps to its range.
  m_sliderMaxCount->setRange(1, 200);
  grid->addWidget(new QLabel("Filters", w), 0, 0);
  grid->addWidget(m_comboFilterSlot, 0, 1);
  grid->addWidget(m_btnEditFilters, 0, 2);
  grid->addWidget(new QLabel("Minimum count", w), 1, 0);
  grid->addWidget(m_sliderMinCount, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Maximum count", w), 2, 0);
  grid->addWidget(m_sliderMaxCount, 2, 1, 1, 2);
  grid->addWidget(m_btnGenerateHeatmap, 3, 2);
  w->resize(420, 160);
  m_timerSave.Stop();

  m_pDlgPlotSatHeatmap = std::make_unique<CPlotSatHeatmapDlg>(this, m_pHost.get());
  m_pDlgPlotSatHeatmap->SetWnd(this);
  m_bFilling = true;
  m_pDlgPlotSatHeatmap->Initialize();
  m_bFilling = false;

  // Connected after Initialize, so the starting values cause neither a plot refresh nor a save.
  for (MySlider* slider : {m_sliderMinCount, m_sliderMaxCount}) {
    slider->installEventFilter(this);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { onHScroll(slider, false); });
    connect(slider, &MySlider::action, this, [this, slider] { onHScroll(slider, false); });
  }
  // QComboBox emits activated only for a choice by the user, not for setCurrentIndex in
  // SetSlotItems.
  connect(m_comboFilterSlot, &QComboBox::activated, this, [this] {
    if (m_pDlgPlotSatHeatmap && !m_bFilling) m_pDlgPlotSatHeatmap->OnFilterSlotChanged();
  });
  connect(m_btnEditFilters, &QPushButton::clicked, this, [this] { m_pHost->ShowWndPlotSatLookup(); });
  connect(m_btnGenerateHeatmap, &QPushButton::clicked, this, [this] {
    if (m_pDlgPlotSatHeatmap) m_pDlgPlotSatHeatmap->GenerateHeatmap();
  });
}

bool WndPlotSatHeatmap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (MySlider* slider : {m_sliderMinCount, m_sliderMaxCount}) {
      if (watched != slider) continue;
      onHScroll(slider, true);
      // Returning true consumes the double click, so the slider does not handle it as well.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPlotSatHeatmap::onHScroll(MySlider* slider, bool doubleClick) {
  if (m_bFilling || !m_pDlgPlotSatHeatmap) return;
  // A reset moves the slider through SetMinCountSlider or SetMaxCountSlider, whose valueChanged
  // would enter this method again; the flag makes that inner call return at once.
  m_bFilling = true;
  if (slider == m_sliderMinCount && doubleClick) {
    m_pDlgPlotSatHeatmap->ResetMinCount();
  } else if (slider == m_sliderMaxCount && doubleClick) {
    m_pDlgPlotSatHeatmap->ResetMaxCount();
  } else {
    m_pDlgPlotSatHeatmap->OnCountSlidersChanged();
  }
  m_bFilling = false;
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->RefreshPlot();
  // Each change starts the delay again: moves at 0, 0.3 and 0.6 s lead to one save at about 1.1 s.
  m_timerSave.Start(kSaveDelay, false, [this] {
    if (m_pDlgPlotSatHeatmap) m_pDlgPlotSatHeatmap->SaveSettings();
  });
}

void WndPlotSatHeatmap::doClose() {
  // Stopped before the logic goes, so no delayed save is left to run on a closed window.
  m_timerSave.Stop();
  m_pDlgPlotSatHeatmap.reset();
  MyWindowController::doClose();
}

void WndPlotSatHeatmap::SetSlotItems(const std::vector<std::string>& titles, int selected) {
  // The previous value is put back rather than false, so a call made while onHScroll or the
  // loading code has the flag set does not clear it too early.
  const bool filling = std::exchange(m_bFilling, true);
  m_comboFilterSlot->clear();
  for (const std::string& title : titles) m_comboFilterSlot->addItem(QString::fromStdString(title));
  m_comboFilterSlot->setCurrentIndex(selected);
  m_bFilling = filling;
}

// Gives -1 when the combo has no selection, as with an empty list.
int WndPlotSatHeatmap::GetSlotIndex() const { return m_comboFilterSlot->currentIndex(); }

void WndPlotSatHeatmap::SetMinCountSlider(int value) {
  const bool filling = std::exchange(m_bFilling, true);
  m_sliderMinCount->setValue(value);
  m_bFilling = filling;
}

void WndPlotSatHeatmap::SetMaxCountSlider(int value) {
  const bool filling = std::exchange(m_bFilling, true);
  m_sliderMaxCount->setValue(value);
  m_bFilling = filling;
}

double WndPlotSatHeatmap::GetMinCountSlider() const { return m_sliderMinCount->value(); }

double WndPlotSatHeatmap::GetMaxCountSlider() const { return m_sliderMaxCount->value(); }
