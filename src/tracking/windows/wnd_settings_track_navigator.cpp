// The track navigator settings window.
#include "tracking/windows/wnd_settings_track_navigator.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"

using Box = CSettingsTrackNavigatorDlg::Box;

// Only stores the name and takes over the host. The widgets and the dialog object are made in
// windowDidLoad, so getDlgSettingsTrackNavigator returns null until then.
WndSettingsTrackNavigator::WndSettingsTrackNavigator(std::string windowNibName,
                                                     std::unique_ptr<SettingsTrackNavigatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsTrackNavigator::~WndSettingsTrackNavigator() = default;

void WndSettingsTrackNavigator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_settings_track_navigator");
  m_pDlg = std::make_unique<CSettingsTrackNavigatorDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  // Creates, places and connects one box. The member is passed by reference so that it gets filled
  // here, while `which` is captured by value because the handler runs long after this lambda has
  // gone.
  const auto addBox = [&](QPointer<QCheckBox>& box, const char* title, Box which) {
    box = new QCheckBox(title, w);
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, which](bool on) {
      // doClose destroys the dialog, so a toggle that arrives later is dropped.
      if (m_pDlg) m_pDlg->OnBox(which, on);
    });
  };
  addBox(m_btnHighlightConf, "Highlight confidence", Box::kHighlightConfidence);
  addBox(m_btnSortPA, "Sort PA by distance from 0 degrees", Box::kSortPA);
  addBox(m_btnIncFlux, "CSV export: include flux", Box::kIncludeFlux);
  addBox(m_btnIncTrkEnd, "CSV export: include track end", Box::kIncludeTrackEnd);
  addBox(m_btnApplyAutoRun, "Apply to Auto-Run exports", Box::kApplyInAutoRun);
  auto* buttons = new QHBoxLayout;
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  buttons->addWidget(m_btnDefaults);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->OnDefaults();
    // OnDefaults works on the dialog's record, not on the widgets, so the boxes have to be
    // refreshed from it.
    showSettings();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnOK();
    setReturnCode(1);
    requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnCancel();
    setReturnCode(0);
    requestClose();
  });

  m_pDlg->OnLoad();
  // The boxes are already connected at this point; showSettings blocks their signals, so this
  // first fill does not reach OnBox.
  showSettings();
}

// Shows the working record without counting it as a change.
void WndSettingsTrackNavigator::showSettings() {
  // A new box needs an entry here as well as an addBox call, or it would not follow a load or
  // Defaults.
  const std::pair<QCheckBox*, Box> boxes[] = {{m_btnHighlightConf, Box::kHighlightConfidence},
                                              {m_btnSortPA, Box::kSortPA},
                                              {m_btnIncFlux, Box::kIncludeFlux},
                                              {m_btnIncTrkEnd, Box::kIncludeTrackEnd},
                                              {m_btnApplyAutoRun, Box::kApplyInAutoRun}};
  for (const auto& [box, which] : boxes) {
    // QCheckBox emits toggled for changes made in code too. Without the blocker, setChecked would
    // call OnBox as if the user had clicked.
    const QSignalBlocker blocker(box);
    box->setChecked(m_pDlg->IsChecked(which));
  }
}

void WndSettingsTrackNavigator::doClose() {
  // Dropped before the base class closes the window; from here on the button and box handlers see
  // a null dialog and skip it.
  m_pDlg.reset();
  MyWindowController::doClose();
}
