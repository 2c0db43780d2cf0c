// The track combination window.
#include "review/windows/wnd_track_combine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Presents a combined track image with sliders for zoom, contrast and intensity and check boxes
// for the combine method and motion mode. User changes go to a CTrackCombineDlg, and ShowSettings
// brings its settings back into the controls. m_bFilling separates the two directions, since
// setting a slider emits the same signal as dragging it. The drawing view holds a pointer to the
// logic, which is set after creation and cleared before destruction.
WndTrackCombine::WndTrackCombine(std::string windowNibName, std::unique_ptr<TrackFollowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackCombine::~WndTrackCombine() = default;

void WndTrackCombine::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // The controls must exist before the logic, because m_viewTrack is handed its pointer and
  // InitControls runs against a finished window.
  buildControls();
  w->setFrameAutosaveName("autosave_wnd_track_combine");
  m_pDlg = std::make_unique<CTrackCombineDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  m_viewTrack->setDlg(m_pDlg.get());
  m_pDlg->InitControls();
}

void WndTrackCombine::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_viewTrack = new ViewTrackCombine(w);
  m_viewTrack->setMinimumSize(256, 256);
  layout->addWidget(m_viewTrack, 1);
  auto* grid = new QGridLayout;
  // Holds the addresses of the member pointers, so that the loop below can store each new slider
  // and label in its member.
  struct SliderRow {
    QPointer<MySlider>* slider;
    QPointer<QLabel>* title;
    int max;
  };
  // Zoom positions 0 to 4 stand for the powers of two from 1 to 16. The other two ranges are
  // shifted by 1000, so position 1000 means a setting of 0.
  const SliderRow rows[] = {{&m_sliderZoom, &m_titleZoom, 4},
                            {&m_sliderContrast, &m_titleContrast, 2000},
                            {&m_sliderIntensity, &m_titleIntensity, 2000}};
  int r = 0;
  for (const SliderRow& row : rows) {
    auto* slider = new MySlider(Qt::Horizontal, w);
    slider->setRange(0, row.max);
    // Lets eventFilter catch double-clicks on the slider.
    slider->installEventFilter(this);
    // Either signal may call onSlider. It reads the current positions of all three sliders, so a
    // repeated call just passes the same numbers again.
    connect(slider, &QSlider::valueChanged, this, [this] { onSlider(); });
    connect(slider, &MySlider::action, this, [this] { onSlider(); });
    *row.slider = slider;
    *row.title = new QLabel(w);
    (*row.title)->setMinimumWidth(130);
    grid->addWidget(*row.title, r, 0);
    grid->addWidget(slider, r, 1);
    ++r;
  }
  layout->addLayout(grid);
  auto* methods = new QHBoxLayout;
  m_chkMedian = new QCheckBox("Median", w);
  m_chkAverage = new QCheckBox("Average", w);
  m_chkMaximum = new QCheckBox("Maximum", w);
  m_chkZero = new QCheckBox("Zero Motion", w);
  m_chkTracked = new QCheckBox("Tracked", w);
  for (QCheckBox* box : {m_chkMedian.data(), m_chkAverage.data(), m_chkMaximum.data(), m_chkZero.data(),
                         m_chkTracked.data()}) {
    methods->addWidget(box);
  }
  layout->addLayout(methods);
  const std::pair<QCheckBox*, int> methodBoxes[] = {
      {m_chkMedian, kCombineMethodMedian}, {m_chkAverage, kCombineMethodAverage}, {m_chkMaximum, kCombineMethodMaximum}};
  for (const auto& [box, method] : methodBoxes) {
    // The method is captured by value because the array is gone once this function returns.
    // Nothing here unchecks the other boxes; ShowSettings does that by comparing each with the one
    // current method.
    connect(box, &QCheckBox::clicked, this, [this, method] {
      if (m_pDlg && !m_bFilling) m_pDlg->SetMethod(method);
    });
  }
  const std::pair<QCheckBox*, int> motionBoxes[] = {{m_chkZero, kCombineMotionZero},
                                                    {m_chkTracked, kCombineMotionTracked}};
  for (const auto& [box, mode] : motionBoxes) {
    connect(box, &QCheckBox::clicked, this, [this, mode] {
      if (m_pDlg && !m_bFilling) m_pDlg->SetMotionMode(mode);
    });
  }
  w->resize(420, 560);
}

void WndTrackCombine::onSlider() {
  if (m_bFilling || !m_pDlg) return;
  // These are raw slider positions, with the 1000 offset of contrast and intensity still included.
  // The titles are refreshed afterwards, as their text comes from the logic.
  m_pDlg->ReadSliders(m_sliderZoom->value(), m_sliderContrast->value(), m_sliderIntensity->value());
  showTitles();
}

// A double-click on a slider resets that one setting; other events and other objects go to the
// base class.
bool WndTrackCombine::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && m_pDlg) {
    if (watched == m_sliderZoom) {
      m_pDlg->ResetZoom();
    } else if (watched == m_sliderContrast) {
      m_pDlg->ResetContrast();
    } else if (watched == m_sliderIntensity) {
      m_pDlg->ResetIntensity();
    } else {
      return MyWindowController::eventFilter(watched, event);
    }
    // The reset happens in the logic, so the sliders must be brought into line with it. Returning
    // true then keeps the double-click from reaching the slider, which could move it again.
    ShowSettings(m_pDlg->GetSettings());
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndTrackCombine::doClose() {
  // The view holds a raw pointer to the logic, so it is cleared before the logic is destroyed.
  if (m_viewTrack) m_viewTrack->setDlg(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndTrackCombine::ShowSettings(const SETTINGS_TRACK_COMBINE& settings) {
  if (!m_sliderZoom) return;
  m_bFilling = true;
  // Finds the first power of two that is not below the zoom factor: 4 gives position 2, 3 also
  // gives 2, and anything above 16 stops at 4.
  int zoomPosition = 0;
  while (zoomPosition < 4 && (1 << zoomPosition) < settings.zoomFactor) ++zoomPosition;
  m_sliderZoom->setValue(zoomPosition);
  // Moves -1000 to 1000 onto 0 to 2000, so -250 becomes 750. QSlider limits values outside its
  // range.
  m_sliderContrast->setValue(settings.contrast + 1000);
  m_sliderIntensity->setValue(settings.intensity + 1000);
  m_chkMedian->setChecked(settings.method == kCombineMethodMedian);
  m_chkAverage->setChecked(settings.method == kCombineMethodAverage);
  m_chkMaximum->setChecked(settings.method == kCombineMethodMaximum);
  m_chkZero->setChecked(settings.motionMode == kCombineMotionZero);
  m_chkTracked->setChecked(settings.motionMode == kCombineMotionTracked);
  m_bFilling = false;
  // Needed here because onSlider, which normally updates the titles, returns early while
  // m_bFilling is set.
  showTitles();
}

void WndTrackCombine::showTitles() {
  if (!m_pDlg || !m_titleZoom) return;
  m_titleZoom->setText(QString::fromStdString(m_pDlg->ZoomTitle()));
  m_titleContrast->setText(QString::fromStdString(m_pDlg->ContrastTitle()));
  m_titleIntensity->setText(QString::fromStdString(m_pDlg->IntensityTitle()));
}

void WndTrackCombine::DisplayImageChanged() {
  // Has the view build its image anew; before the controls exist there is nothing to update.
  if (m_viewTrack) m_viewTrack->CreateMyImg_Main();
}
