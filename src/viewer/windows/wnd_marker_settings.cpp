// The marker appearance window.
#include "viewer/windows/wnd_marker_settings.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Shows the marker appearance record held by a CMarkerSettingsDlg and turns clicks and slider
// moves into calls on it. For most changes a handler calls the logic and then updateControls,
// which sets the controls from the record, so the record and not the widget decides what is shown.
// Slider drags skip that second step because the slider already shows its value. m_bFilling is set
// during updateControls to keep the sliders from reporting those values back as changes. Closing
// saves pending changes before the logic is destroyed.
WndMarkerSettings::ColorChooser& ColorChooserSlot() {
  // One chooser serves all windows of this class; while it is empty, chooseColor opens
  // QColorDialog.
  static WndMarkerSettings::ColorChooser chooser;
  return chooser;
}

// Red is in the lowest byte, then green, then blue; the top byte is ignored. 0x00FF8040 gives red
// 64, green 128, blue 255.
QColor FromPacked(uint32_t packed) {
  return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                static_cast<int>((packed >> 16) & 0xFF));
}

}  // namespace

WndMarkerSettings::WndMarkerSettings(std::string windowNibName, std::unique_ptr<MarkerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndMarkerSettings::~WndMarkerSettings() = default;

void WndMarkerSettings::setColorChooser(ColorChooser chooser) { ColorChooserSlot() = std::move(chooser); }

void WndMarkerSettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_marker_settings");
  // updateControls dereferences the views and boxes without checking them, so they must be built
  // before it first runs below, and the logic must be initialised by then to have a record to
  // show.
  buildControls();
  m_pDlg = std::make_unique<CMarkerSettingsDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
  updateControls();
}

void WndMarkerSettings::buildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  const char* rows[] = {"Marker 1", "Marker 2"};
  for (int m = 0; m < 2; ++m) {
    grid->addWidget(new QLabel(rows[m], w), m, 0);
    for (int s = 0; s < 4; ++s) {
      auto* view = new ViewMarkerSetting(w);
      view->setFixedSize(32, 32);
      view->ctrl().kind = kMarkerPreviewShape;
      view->ctrl().marker = m;
      view->ctrl().shape = s;
      // The marker and shape are captured by value, since the loop variables are gone when the
      // click comes. The full update also clears the mark on the shape selected before.
      view->setOnRelease([this, m, s] {
        if (!m_pDlg) return;
        m_pDlg->SelectStyle(m, s);
        updateControls();
      });
      m_styles[m][s] = view;
      grid->addWidget(view, m, 1 + s);
    }
  }
  const char* colorRows[] = {"Marker 1 colour", "Marker 2 colour", "Segment colour"};
  for (int c = 0; c < 3; ++c) {
    auto* view = new ViewMarkerSetting(w);
    view->setFixedSize(32, 32);
    view->ctrl().kind = kMarkerPreviewColor;
    // A click on the preview applies the settings without changing a colour; the button beside it
    // opens the chooser.
    view->setOnRelease([this, view] {
      view->ctrl().selected = true;
      view->update();
      if (m_pDlg) m_pDlg->Apply();
    });
    m_colors[c] = view;
    m_btnColors[c] = new QPushButton("Color...", w);
    grid->addWidget(new QLabel(colorRows[c], w), 2 + c, 0);
    grid->addWidget(view, 2 + c, 1);
    grid->addWidget(m_btnColors[c], 2 + c, 2, 1, 2);
    connect(m_btnColors[c], &QPushButton::clicked, this, [this, c] { chooseColor(c); });
  }
  const char* modes[] = {"Always", "Conditional", "Never"};
  grid->addWidget(new QLabel("Markers visible", w), 5, 0);
  grid->addWidget(new QLabel("Segment visible", w), 6, 0);
  for (int i = 0; i < 3; ++i) {
    m_chkMarkers[i] = new QCheckBox(modes[i], w);
    m_chkSegment[i] = new QCheckBox(modes[i], w);
    grid->addWidget(m_chkMarkers[i], 5, 1 + i);
    grid->addWidget(m_chkSegment[i], 6, 1 + i);
    // The three boxes act as one choice: with mode 1 shown, a click on box 2 sets mode 2 and
    // updateControls unchecks box 1. It also checks again a box whose own click has just unchecked
    // it.
    connect(m_chkMarkers[i], &QCheckBox::clicked, this, [this, i] {
      if (m_bFilling || !m_pDlg) return;
      m_pDlg->SetMarkerVisibility(i);
      updateControls();
    });
    connect(m_chkSegment[i], &QCheckBox::clicked, this, [this, i] {
      if (m_bFilling || !m_pDlg) return;
      m_pDlg->SetSegmentVisibility(i);
      updateControls();
    });
  }
  m_sliderRadius = new QSlider(Qt::Horizontal, w);
  m_sliderRadius->setRange(0, 100);
  m_sliderSize = new QSlider(Qt::Horizontal, w);
  m_sliderSize->setRange(0, 6);
  m_sliderRadius->installEventFilter(this);
  m_sliderSize->installEventFilter(this);
  grid->addWidget(new QLabel("Radius", w), 7, 0);
  grid->addWidget(m_sliderRadius, 7, 1, 1, 4);
  grid->addWidget(new QLabel("Thickness", w), 8, 0);
  grid->addWidget(m_sliderSize, 8, 1, 1, 4);
  connect(m_sliderRadius, &QSlider::valueChanged, this, [this](int value) {
    if (!m_bFilling && m_pDlg) m_pDlg->SetRadius(value);
  });
  connect(m_sliderSize, &QSlider::valueChanged, this, [this](int value) {
    if (!m_bFilling && m_pDlg) m_pDlg->SetThickness(value);
  });
  m_btnLoadDefaults = new QPushButton("Load Defaults", w);
  grid->addWidget(m_btnLoadDefaults, 9, 0, 1, 5);
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->LoadDefaults();
    updateControls();
  });
}

// Restores a default through the logic and then refreshes, so the slider moves with m_bFilling set
// and the value is not sent a second time. The slider still receives the double click.
bool WndMarkerSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && m_pDlg) {
    if (watched == m_sliderRadius) {
      m_pDlg->SetRadius(kDefaultMarkerRadius);
      updateControls();
    } else if (watched == m_sliderSize) {
      m_pDlg->SetThickness(kDefaultMarkerThickness);
      updateControls();
    }
  }
  return QObject::eventFilter(watched, event);
}

void WndMarkerSettings::chooseColor(int which) {
  if (!m_pDlg) return;
  const SETTINGS_MARKER& s = m_pDlg->GetSettings();
  // Copied before the chooser opens, because a modal dialog runs its own event loop and the record
  // can change or go meanwhile.
  const uint32_t current = which == 0 ? s.color1 : which == 1 ? s.color2 : s.lineColor;
  std::optional<QColor> chosen;
  if (ColorChooserSlot()) {
    chosen = ColorChooserSlot()(FromPacked(current), window());
  } else {
    const QColor picked = QColorDialog::getColor(FromPacked(current), window());
    if (picked.isValid()) chosen = picked;
  }
  // m_pDlg is tested again because the window may have been closed while the chooser was open; an
  // empty result means cancelled.
  if (!chosen || !m_pDlg) return;
  // Components are passed as fractions, so 255 becomes 1.0; alpha is dropped.
  m_pDlg->SetColor(which, chosen->redF(), chosen->greenF(), chosen->blueF());
  updateControls();
}

void WndMarkerSettings::updateControls() {
  if (!m_pDlg) return;
  const SETTINGS_MARKER& s = m_pDlg->GetSettings();
  m_bFilling = true;
  for (int m = 0; m < 2; ++m) {
    for (int shape = 0; shape < 4; ++shape) {
      // Exactly one shape per marker is selected while the record holds 0 to 3; another value
      // selects none.
      m_styles[m][shape]->ctrl().selected = shape == (m == 0 ? s.shape1 : s.shape2);
      m_styles[m][shape]->update();
    }
  }
  const uint32_t colors[3] = {s.color1, s.color2, s.lineColor};
  for (int c = 0; c < 3; ++c) {
    m_colors[c]->ctrl().color = colors[c];
    m_colors[c]->update();
  }
  for (int i = 0; i < 3; ++i) {
    m_chkMarkers[i]->setChecked(s.displayMode == i);
    m_chkSegment[i]->setChecked(s.lineMode == i);
  }
  // A value beyond the slider's range is clamped for display only: a size of 120 shows as 100, and
  // m_bFilling keeps that 100 out of the record.
  m_sliderRadius->setValue(s.size);
  m_sliderSize->setValue(s.lineWidth);
  m_bFilling = false;
}

void WndMarkerSettings::doClose() {
  // Saving needs the logic, so it has to come before the reset.
  if (m_pDlg) m_pDlg->SaveIfPending();
  m_pDlg.reset();
  MyWindowController::doClose();
}
