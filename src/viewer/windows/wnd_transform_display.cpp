// The display-transform window.
#include "viewer/windows/wnd_transform_display.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <utility>

#include "core/interactive_mode.h"
#include "core/window_catalog.h"

namespace {

// Builds the controls of the display-transform window and joins them to CTransformDisplayDlg,
// which holds the settings record. windowDidLoad creates the controls first, then the logic, then
// fills the controls from it. After that a user's action goes to the logic, and the handlers that
// can change other controls read the record back through updateCheckboxes or updateAngleText. The
// handlers do nothing while m_pDlg is null, which is the case before loading ends and after
// doClose.
struct TransformStepButton {
  const char* title;
  double delta;
  bool zero;
};
// The order is what stepButton(index) promises its callers, and the count must match both m_steps
// and the loop in buildControls.
constexpr TransformStepButton kTransformStepButtons[5] = {{"-15", -15, false}, {"-5", -5, false}, {"0", 0, true}, {"+5", 5, false},
                                        {"+15", 15, false}};

}  // namespace

WndTransformDisplay::WndTransformDisplay(std::string windowNibName, std::unique_ptr<TransformDisplayHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTransformDisplay::~WndTransformDisplay() = default;

void WndTransformDisplay::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  // The logic gets a bare pointer to the host. m_pHost is declared before m_pDlg, so the host is
  // destroyed after it.
  m_pDlg = std::make_unique<CTransformDisplayDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
  {
    const QSignalBlocker block(m_chkUnique);
    m_chkUnique->setChecked(m_pDlg->IsPerObservatory());
  }
  updateCheckboxes();
  updateAngleText();
  window()->setFrameAutosaveName("autosave_wnd_transform_display");
  // Placement comes last, so with a parent window it decides the position, while the size is kept.
  placeBesideParent();
}

void WndTransformDisplay::buildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_chkFlipHorizontal = new QCheckBox("Flip horizontal", w);
  m_chkFlipVertical = new QCheckBox("Flip vertical", w);
  m_chkRotate = new QCheckBox("Rotate", w);
  m_btnNorthUp = new QRadioButton("North up", w);
  m_btnCustomAmount = new QRadioButton("Custom angle", w);
  auto* modes = new QButtonGroup(w);
  modes->addButton(m_btnNorthUp);
  modes->addButton(m_btnCustomAmount);
  m_txtCustomAmount = new QLineEdit(w);
  m_lblDegrees = new QLabel("degrees", w);
  m_chkUnique = new QCheckBox("Per observatory", w);
  m_btnLoadDefaults = new QPushButton("Load Defaults", w);
  m_btnClose = new QPushButton("Close", w);
  grid->addWidget(m_chkFlipHorizontal, 0, 0, 1, 2);
  grid->addWidget(m_chkFlipVertical, 1, 0, 1, 2);
  grid->addWidget(m_chkRotate, 2, 0, 1, 2);
  grid->addWidget(m_btnNorthUp, 3, 0, 1, 2);
  grid->addWidget(m_btnCustomAmount, 4, 0);
  auto* angle = new QHBoxLayout;
  angle->addWidget(m_txtCustomAmount);
  angle->addWidget(m_lblDegrees);
  grid->addLayout(angle, 4, 1);
  auto* steps = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    m_steps[i] = new QPushButton(kTransformStepButtons[i].title, w);
    steps->addWidget(m_steps[i]);
    // The index is captured by value because the loop variable is gone when a click arrives. A
    // step refreshes only the angle text.
    connect(m_steps[i], &QPushButton::clicked, this, [this, i] {
      if (!m_pDlg) return;
      m_pDlg->AddRotation(kTransformStepButtons[i].delta, kTransformStepButtons[i].zero);
      updateAngleText();
    });
  }
  grid->addLayout(steps, 5, 0, 1, 2);
  grid->addWidget(m_chkUnique, 6, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnLoadDefaults);
  buttons->addStretch(1);
  buttons->addWidget(m_btnClose);
  grid->addLayout(buttons, 7, 0, 1, 2);
  w->resize(300, 280);

  // Makes a click handler from a member function of the logic. The inner lambda copies the
  // pointer, since the parameter does not outlive this call. Qt has already flipped the clicked
  // box, and updateCheckboxes then sets it to what the record says.
  auto toggle = [this](void (CTransformDisplayDlg::*action)()) {
    return [this, action] {
      if (m_bFilling || !m_pDlg) return;
      (m_pDlg.get()->*action)();
      updateCheckboxes();
    };
  };
  connect(m_chkFlipHorizontal, &QCheckBox::clicked, this, toggle(&CTransformDisplayDlg::ToggleFlipHorizontal));
  connect(m_chkFlipVertical, &QCheckBox::clicked, this, toggle(&CTransformDisplayDlg::ToggleFlipVertical));
  connect(m_chkRotate, &QCheckBox::clicked, this, toggle(&CTransformDisplayDlg::ToggleRotate));
  connect(m_btnNorthUp, &QRadioButton::clicked, this, [this] {
    if (m_bFilling || !m_pDlg) return;
    m_pDlg->SetRotationMode(kRotateNorthUp);
    updateCheckboxes();
  });
  connect(m_btnCustomAmount, &QRadioButton::clicked, this, [this] {
    if (m_bFilling || !m_pDlg) return;
    m_pDlg->SetRotationMode(kRotateCustom);
    updateCheckboxes();
  });
  // textEdited fires for typing but not for setText, so updateAngleText does not feed back here.
  // The field is not rewritten, which leaves the cursor and a half-typed number alone.
  connect(m_txtCustomAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (m_bFilling || !m_pDlg) return;
    m_pDlg->SetTypedAngle(text.toStdString());
  });
  connect(m_chkUnique, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->TogglePerObservatory();
  });
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->LoadDefaults();
    updateCheckboxes();
    updateAngleText();
  });
  connect(m_btnClose, &QPushButton::clicked, this, [this] { onClose(); });
}

void WndTransformDisplay::updateCheckboxes() {
  if (!m_pDlg) return;
  const SETTINGS_TRANSFORM_DISPLAY& s = m_pDlg->GetSettings();
  m_bFilling = true;
  m_chkFlipHorizontal->setChecked(s.flipHorizontal != 0);
  m_chkFlipVertical->setChecked(s.flipVertical != 0);
  m_chkRotate->setChecked(s.rotate != 0);
  // The button group is exclusive, so Qt ignores unchecking its checked button. Going from north
  // up to custom, this call changes nothing and the next one moves the mark.
  m_btnNorthUp->setChecked(s.rotationMode == kRotateNorthUp);
  m_btnCustomAmount->setChecked(s.rotationMode == kRotateCustom);
  const TransformDisplayEnabling enabling = TransformDisplayEnablingFor(s);
  m_btnNorthUp->setEnabled(enabling.modeButtons);
  m_btnCustomAmount->setEnabled(enabling.modeButtons);
  m_txtCustomAmount->setEnabled(enabling.customControls);
  m_lblDegrees->setEnabled(enabling.customControls);
  for (QPushButton* step : m_steps) step->setEnabled(enabling.customControls);
  m_bFilling = false;
}

void WndTransformDisplay::updateAngleText() {
  if (!m_pDlg) return;
  m_bFilling = true;
  m_txtCustomAmount->setText(QString::fromStdString(m_pDlg->AngleText()));
  m_bFilling = false;
}

void WndTransformDisplay::placeBesideParent() {
  MyWindowController* parent = getParent();
  MyWindow* parentWindow = parent ? parent->window() : nullptr;
  if (!parentWindow) return;
  const QRect p = parentWindow->frame();
  const QRect own = window()->frame();
  // For a parent frame at (100, 40), 800 wide, and an own height of 280, the window goes to x =
  // 500, y = 110.
  const int x = p.x() + p.width() / 2;
  const int y = p.y() + own.height() / 4;
  window()->setFrame(QRect(x, y, own.width(), own.height()), IsInteractiveMode());
}

void WndTransformDisplay::onClose() {
  // Saving must come before the close, because doClose destroys the logic that holds the settings.
  if (m_pDlg) m_pDlg->SaveNow();
  requestClose();
}

void WndTransformDisplay::doClose() {
  // The viewer keeps its own copy of the record.
  m_pDlg.reset();
  MyWindowController::doClose();
}
