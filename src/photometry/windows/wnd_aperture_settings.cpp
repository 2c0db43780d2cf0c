// The aperture settings window.
#include "photometry/windows/wnd_aperture_settings.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/windows/window_registry_host.h"

namespace {

// Shows the aperture settings held by the logic object and passes the user's edits back to it. A
// click on a box or copy button changes the logic first, then fillControls reloads all controls
// from it. Typed text goes through onText and a moved slider through onSlider, and both end by
// placing the sliders again from the stored values. m_bFilling marks the window's own writes, so
// that the signals they cause are not taken for edits.
constexpr ApertureField kFields[] = {ApertureField::kRadius1, ApertureField::kRadius2, ApertureField::kRotation,
                                     ApertureField::kDeadZone, ApertureField::kSkyAnnulus};
// Entry i names kFields[i] and sits beside m_texts[i] and m_sliders[i], so both arrays must keep
// the same order.
constexpr const char* kApertureFieldLabels[] = {"Radius 1", "Radius 2", "Rotation", "Dead zone", "Sky annulus"};

QString Format(const char* format, double value) {
  char text[64];
  // snprintf cuts the text at 63 characters, so a huge value is shortened rather than written past
  // the buffer.
  std::snprintf(text, sizeof text, format, value);
  return QString::fromLatin1(text);
}

}  // namespace

WndApertureSettings::WndApertureSettings(std::string windowNibName, std::unique_ptr<ApertureSettingsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndApertureSettings::~WndApertureSettings() = default;

void WndApertureSettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  buildControls();
  w->setFrameAutosaveName("autosave_wnd_aperture_settings");
  setFullClose(true);
  // The logic comes after the controls; fillControls, onText and onSlider return early while it is
  // null.
  m_pDlg = std::make_unique<CApertureSettingsDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  fillControls();
}

void WndApertureSettings::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* kinds = new QHBoxLayout;
  m_chkTypeTarget = new QCheckBox("Target", w);
  m_chkTypeCompStars = new QCheckBox("Comp Stars", w);
  m_chkSameAperture = new QCheckBox("Same aperture for comp stars", w);
  for (QCheckBox* box : {m_chkTypeTarget.data(), m_chkTypeCompStars.data(), m_chkSameAperture.data()}) kinds->addWidget(box);
  layout->addLayout(kinds);
  auto* shapes = new QHBoxLayout;
  m_chkCircle = new QCheckBox("Circle", w);
  m_chkEllipse = new QCheckBox("Ellipse", w);
  m_chkRectangle = new QCheckBox("Rectangle", w);
  for (QCheckBox* box : {m_chkCircle.data(), m_chkEllipse.data(), m_chkRectangle.data()}) shapes->addWidget(box);
  layout->addLayout(shapes);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    m_texts[i] = new QLineEdit(w);
    m_texts[i]->setMaximumWidth(110);
    m_sliders[i] = new QSlider(Qt::Horizontal, w);
    m_sliders[i]->setMinimumWidth(220);
    // QSlider has no double-click signal, so eventFilter picks these events up.
    m_sliders[i]->installEventFilter(this);
    grid->addWidget(new QLabel(kApertureFieldLabels[i], w), i, 0);
    grid->addWidget(m_texts[i], i, 1);
    grid->addWidget(m_sliders[i], i, 2);
    const ApertureField field = kFields[i];
    // textEdited fires for typing but not for setText, so refreshing a text causes no edit.
    // valueChanged also fires when the program moves the slider, which is why onSlider needs
    // m_bFilling.
    connect(m_texts[i], &QLineEdit::textEdited, this, [this, field] { onText(field); });
    connect(m_sliders[i], &QSlider::valueChanged, this, [this, field] { onSlider(field, false); });
  }
  layout->addLayout(grid);
  m_chkLargeAperture = new QCheckBox("Large aperture", w);
  layout->addWidget(m_chkLargeAperture);
  auto* buttons = new QHBoxLayout;
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnCopyTargetToComp = new QPushButton("Target -> Comp", w);
  m_btnCopyCompToTarget = new QPushButton("Comp -> Target", w);
  m_btnClose = new QPushButton("Close", w);
  for (QPushButton* b : {m_btnDefaults.data(), m_btnCopyTargetToComp.data(), m_btnCopyCompToTarget.data()}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(m_btnClose);
  layout->addLayout(buttons);
  w->resize(460, 300);

  // clicked is not emitted by setChecked, so fillControls can set the boxes freely. It also makes
  // the two kinds exclusive: clicking the ticked box unticks it, and fillControls ticks it again
  // from the logic.
  connect(m_chkTypeTarget, &QCheckBox::clicked, this, [this] {
    m_pDlg->SetType(kApertureKindTarget);
    fillControls();
    if (m_pHost) m_pHost->RefreshImgViewer();
  });
  connect(m_chkTypeCompStars, &QCheckBox::clicked, this, [this] {
    m_pDlg->SetType(kApertureKindCompStars);
    fillControls();
    if (m_pHost) m_pHost->RefreshImgViewer();
  });
  const std::pair<QCheckBox*, int32_t> shapeBoxes[] = {
      {m_chkCircle, APERTURE_CIRCLE}, {m_chkEllipse, APERTURE_ELLIPSE}, {m_chkRectangle, APERTURE_RECTANGLE}};
  for (const auto& [box, shape] : shapeBoxes) {
    // The init capture makes a copy of the structured binding, which C++17 does not allow to be
    // captured directly.
    connect(box, &QCheckBox::clicked, this, [this, shape = shape] {
      m_pDlg->SetShape(shape);
      fillControls();
    });
  }
  connect(m_chkSameAperture, &QCheckBox::clicked, this, [this] {
    m_pDlg->ToggleSameAperture();
    fillControls();
  });
  connect(m_chkLargeAperture, &QCheckBox::clicked, this, [this] {
    m_pDlg->ToggleLargeAperture();
    fillControls();
  });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] {
    m_pDlg->Defaults();
    fillControls();
  });
  connect(m_btnCopyTargetToComp, &QPushButton::clicked, this, [this] {
    m_pDlg->CopyTargetToComp();
    fillControls();
  });
  connect(m_btnCopyCompToTarget, &QPushButton::clicked, this, [this] {
    m_pDlg->CopyCompToTarget();
    fillControls();
  });
  connect(m_btnClose, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndApertureSettings::fillControls() {
  if (!m_pDlg) return;
  m_bFilling = true;
  const APERTURE_SETTINGS& s = *m_pDlg->GetSettings();
  // Indexes the per-kind arrays; a type other than 1 is treated as the target, 0.
  const int kind = m_pDlg->GetApertureType() == 1 ? 1 : 0;
  m_chkTypeTarget->setChecked(kind == 0);
  m_chkTypeCompStars->setChecked(kind == 1);
  m_chkSameAperture->setChecked(s.sameAperture != 0);
  m_chkCircle->setChecked(s.shape[kind] == APERTURE_CIRCLE);
  m_chkEllipse->setChecked(s.shape[kind] == APERTURE_ELLIPSE);
  m_chkRectangle->setChecked(s.shape[kind] == APERTURE_RECTANGLE);
  m_chkLargeAperture->setChecked(s.largeAperture != 0);
  m_chkTypeCompStars->setEnabled(s.sameAperture == 0);
  const bool axes = m_pDlg->IsShapeWithAxes();
  // Filling also writes: a shape without axes takes its first radius as the second, so 8 and 5
  // become 8 and 8 before the texts are read.
  if (!axes) m_pDlg->GetSettings()->radius2[kind] = s.radius1[kind];
  for (int i = 0; i < 5; ++i) m_texts[i]->setText(Format("%f", m_pDlg->Value(kFields[i])));
  for (QWidget* control : {static_cast<QWidget*>(text(ApertureField::kRadius2)), static_cast<QWidget*>(slider(ApertureField::kRadius2)),
                           static_cast<QWidget*>(text(ApertureField::kRotation)),
                           static_cast<QWidget*>(slider(ApertureField::kRotation))}) {
    control->setEnabled(axes);
  }
  // setSliders raises and clears the flag itself, so it runs after this block; called inside, it
  // would end the guard early.
  m_bFilling = false;
  setSliders();
  setTitle();
}

void WndApertureSettings::setSliders() {
  m_bFilling = true;
  for (int i = 0; i < 5; ++i) {
    // Taken before SliderMax and SliderPosition, which may change the stored value. The text is
    // rewritten only if they did, so typing is otherwise left alone.
    const double before = m_pDlg->Value(kFields[i]);
    // The range goes first because QSlider clamps to it: position 300 under an old maximum of 100
    // would end at 100.
    m_sliders[i]->setRange(0, m_pDlg->SliderMax(kFields[i]));
    m_sliders[i]->setValue(m_pDlg->SliderPosition(kFields[i]));
    // A value above the limit was cut to it.
    if (m_pDlg->Value(kFields[i]) != before) m_texts[i]->setText(Format("%f", m_pDlg->Value(kFields[i])));
  }
  m_bFilling = false;
}

void WndApertureSettings::setTitle() {
  // Without a registry host only the window's own title changes.
  window()->setWindowTitle(QString::fromStdString(m_pDlg->Title()));
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->UpdateNavBar();
}

void WndApertureSettings::onText(ApertureField field) {
  if (m_bFilling || !m_pDlg) return;
  // The enum value serves as the index here, so the enumerators must number the fields in the
  // order of kFields.
  const int i = static_cast<int>(field);
  // strtod reads the leading number: "12abc" gives 12, and an empty text gives 0.
  const double value = std::strtod(m_texts[i]->text().toStdString().c_str(), nullptr);
  // On true the typed text is replaced by the stored value without decimals, so 7.6 shows as 8.
  if (m_pDlg->SetFromText(field, value)) m_texts[i]->setText(Format("%.0f", m_pDlg->Value(field)));
  if (field == ApertureField::kRadius1 && !m_pDlg->IsShapeWithAxes())
    text(ApertureField::kRadius2)->setText(m_texts[i]->text());
  setSliders();
}

void WndApertureSettings::onSlider(ApertureField field, bool doubleClick) {
  if (m_bFilling || !m_pDlg) return;
  m_pDlg->SetFromSlider(field, slider(field)->value(), doubleClick);
  // A double click reloads all controls and the title; a plain move refreshes just the texts and
  // sliders.
  if (doubleClick) {
    fillControls();
    return;
  }
  for (int i = 0; i < 5; ++i) m_texts[i]->setText(Format("%f", m_pDlg->Value(kFields[i])));
  setSliders();
}

bool WndApertureSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (const ApertureField field : kFields) {
      if (watched != slider(field)) continue;
      onSlider(field, true);
      // Returning true consumes the event, so the slider does not also handle the double click as
      // a press.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndApertureSettings::doClose() {
  // A change still waiting is saved now rather than lost with the window.
  m_pDlg.reset();
  // The redraw follows the reset, so the viewer paints the state left after the logic has ended.
  if (m_pHost) m_pHost->RefreshImgViewer();
  MyWindowController::doClose();
}
