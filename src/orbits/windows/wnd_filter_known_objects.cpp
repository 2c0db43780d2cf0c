// The known-object filter window.
#include "orbits/windows/wnd_filter_known_objects.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Shows the filter settings held by a CFilterKnownObjDlg and sends edits back to it. A click on a
// switch goes to the dialog at once, and ShowState then redraws the boxes from the dialog's
// settings, while the range texts travel only when Update is pressed. The arrays are tied together
// by index: switch k, for k from 0 to 3, governs fields 2k and 2k+1.
WndFilterKnownObjects::WndFilterKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFilterKnownObjects::~WndFilterKnownObjects() = default;

void WndFilterKnownObjects::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The callback keeps a plain pointer to the host. That holds because the window owns the host
  // and m_pDlg, declared after m_pHost, is destroyed before it.
  m_pDlg = std::make_unique<CFilterKnownObjDlg>([host = m_pHost.get()] { host->RefilterKnownObjects(); });
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
  const FILTER_KNOWN_OBJ_TEXTS texts = m_pDlg->GetTexts();
  // The texts are filled in only here. ShowState leaves them alone, so flipping a switch does not
  // discard typing that has not been sent by Update.
  for (int k = 0; k < 8; ++k) m_fields[k]->setText(QString::fromStdString(texts.values[k]));
  ShowState();
}

void WndFilterKnownObjects::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  const char* titles[] = {"Magnitude", "Distance (AU)", "Speed (\"/min)", "PA (degrees)", "Exclude comets"};
  for (int k = 0; k < 5; ++k) m_switches[k] = new QCheckBox(titles[k], w);
  for (QLineEdit*& field : m_fields) field = new QLineEdit(w);
  m_chkMakeUnique = new QCheckBox("Unique to this observatory", w);
  m_btnUpdate = new QPushButton("Update", w);
  m_btnClose = new QPushButton("Close", w);
  // Speed, for example, is k = 2 and takes fields 4 and 5. The fifth switch has no range and is
  // placed separately below.
  for (int k = 0; k < 4; ++k) {
    grid->addWidget(m_switches[k], k, 0);
    grid->addWidget(m_fields[2 * k], k, 1);
    grid->addWidget(new QLabel("to", w), k, 2);
    grid->addWidget(m_fields[2 * k + 1], k, 3);
  }
  grid->addWidget(m_switches[4], 4, 0, 1, 2);
  grid->addWidget(m_chkMakeUnique, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnClose);
  buttons->addWidget(m_btnUpdate);
  grid->addLayout(buttons, 6, 0, 1, 4);
  w->resize(420, 240);

  for (int k = 0; k < 5; ++k) {
    // k is captured by value since the loop variable no longer exists when the click comes.
    // ShowState then replaces the box's own toggle with the state the dialog holds.
    connect(m_switches[k], &QCheckBox::clicked, this, [this, k] {
      m_pDlg->OnSwitch(k);
      ShowState();
    });
  }
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] {
    m_pDlg->OnMakeUnique();
    ShowState();
  });
  connect(m_btnUpdate, &QPushButton::clicked, this, [this] {
    FILTER_KNOWN_OBJ_TEXTS texts;
    // All eight texts are sent, including those of disabled ranges, and they are passed on as
    // typed without any check here.
    for (int k = 0; k < 8; ++k) texts.values[k] = m_fields[k]->text().toStdString();
    m_pDlg->OnUpdate(texts);
  });
  connect(m_btnClose, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndFilterKnownObjects::ShowState() {
  const SETTINGS_FILTER_KNOWN_OBJ& s = m_pDlg->GetSettings();
  // The order must match the titles in BuildControls, as the position in this array selects both
  // the switch and its pair of fields.
  const bool on[] = {s.magnitudeOn, s.distanceOn, s.speedOn, s.paOn, s.excludeComets};
  for (int k = 0; k < 5; ++k) m_switches[k]->setChecked(on[k]);
  for (int k = 0; k < 4; ++k) {
    m_fields[2 * k]->setEnabled(on[k]);
    m_fields[2 * k + 1]->setEnabled(on[k]);
  }
  m_chkMakeUnique->setChecked(m_pDlg->IsUnique());
}

void WndFilterKnownObjects::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
