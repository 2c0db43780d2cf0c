// The light-curve legend options dialog.
#include "lightcurve/windows/wnd_lightcurve_legend_options.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

// Builds the legend options dialog and relays between its controls and a
// CLightcurveLegendOptionsDlg. windowDidLoad creates the widgets, then the logic with this window
// as its view, then the connections, and calls Init last, so the logic finds a complete dialog.
// The logic fills the controls through SetStyleTitles and SetChecks, and neither fill is reported
// back as a user's choice. doClose drops the logic before the window closes.
WndLightcurveLegendOptions::WndLightcurveLegendOptions(std::string windowNibName,
                                                       std::unique_ptr<LightcurveDialogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLightcurveLegendOptions::~WndLightcurveLegendOptions() = default;

void WndLightcurveLegendOptions::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  _comboDefaultStyle = new QComboBox(w);
  _chkIncludeSetNum = new QCheckBox("Include set number", w);
  _chkIncludeUT = new QCheckBox("Include UT", w);
  form->addRow("Default style", _comboDefaultStyle);
  form->addRow(_chkIncludeSetNum);
  form->addRow(_chkIncludeUT);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  _btnDefaults = new QPushButton("Defaults", w);
  _btnCancel = new QPushButton("Cancel", w);
  _btnOK = new QPushButton("OK", w);
  buttons->addWidget(_btnDefaults);
  buttons->addStretch(1);
  buttons->addWidget(_btnCancel);
  buttons->addWidget(_btnOK);
  layout->addLayout(buttons);
  w->resize(420, 150);
  w->setFrameAutosaveName("autosave_wnd_lightcurve_legend_options");

  m_pDlg = std::make_unique<CLightcurveLegendOptionsDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  connect(_comboDefaultStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Three cases are kept from the logic: changes made while SetStyleTitles fills the list,
    // signals after doClose has dropped the logic, and index -1, which means that nothing is
    // selected.
    if (!m_bFilling && m_pDlg && index >= 0) m_pDlg->OnComboDefaultStyle(index);
  });
  // clicked is not emitted by setChecked, so SetChecks needs no m_bFilling guard.
  connect(_chkIncludeSetNum, &QCheckBox::clicked, this, [this] { m_pDlg->OnChkIncludeSetNum(); });
  connect(_chkIncludeUT, &QCheckBox::clicked, this, [this] { m_pDlg->OnChkIncludeUT(); });
  connect(_btnDefaults, &QPushButton::clicked, this, [this] { m_pDlg->OnDefaults(); });
  connect(_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
  connect(_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  m_pDlg->Init();
}

void WndLightcurveLegendOptions::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndLightcurveLegendOptions::SetStyleTitles(const char* const* titles, int count, int selected) {
  // Covers the whole refill: adding the first title to an empty combo box makes Qt select index 0
  // and emit a change, which would otherwise reach the logic as a choice of style 0.
  m_bFilling = true;
  _comboDefaultStyle->clear();
  for (int i = 0; i < count; ++i) _comboDefaultStyle->addItem(titles[i]);
  // An index outside the list leaves nothing selected: with count 3, selected 2 picks the last
  // title and 3 becomes -1.
  _comboDefaultStyle->setCurrentIndex(selected >= 0 && selected < count ? selected : -1);
  m_bFilling = false;
}

void WndLightcurveLegendOptions::SetChecks(bool includeSetNumber, bool includeUt) {
  _chkIncludeSetNum->setChecked(includeSetNumber);
  _chkIncludeUT->setChecked(includeUt);
}
