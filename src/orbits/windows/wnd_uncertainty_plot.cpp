// The uncertainty-plot window.
#include "orbits/windows/wnd_uncertainty_plot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Presents the uncertainty-plot settings and turns clicks and edits into calls on
// CUncertaintyPlotDlg, while ShowSettings writes a whole settings record back to the controls. The
// loops index the title tables, the control arrays and the offset field enum with the same
// numbers, so their orders must match. windowDidLoad builds the controls before the logic, because
// the view methods use them without a null test. doClose drops the logic before it asks the viewer
// to redraw.
constexpr const char* kUncertaintySequenceTitles[] = {"Beginning", "Middle", "End"};
constexpr const char* kUncertaintyOffsetTitles[] = {"Days", "Hours", "Minutes", "Seconds"};
constexpr const char* kUncertaintyStepTitles[] = {"-", "0", "+"};

}  // namespace

WndUncertaintyPlot::WndUncertaintyPlot(std::string windowNibName, std::unique_ptr<UncertaintyPlotHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndUncertaintyPlot::~WndUncertaintyPlot() = default;

void WndUncertaintyPlot::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Host and view are passed by reference, so both have to outlive the logic. OnInitDialog comes
  // last because it can already call back into the finished controls.
  m_pDlg = std::make_unique<CUncertaintyPlotDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndUncertaintyPlot::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  int row = 0;
  m_comboObject = new QComboBox(w);
  m_comboObject->setEditable(true);
  // Without NoInsert, Qt would add a typed name to the list when Enter is pressed; the list is
  // filled by SetObjectNames instead.
  m_comboObject->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(new QLabel("NEOCP object", w), row, 0);
  grid->addWidget(m_comboObject, row++, 1, 1, 4);

  auto* sequence = new QHBoxLayout;
  sequence->addWidget(new QLabel("Sequence:", w));
  for (int k = 0; k < 3; ++k) {
    m_chkSequence[static_cast<size_t>(k)] = new QCheckBox(kUncertaintySequenceTitles[k], w);
    sequence->addWidget(m_chkSequence[static_cast<size_t>(k)]);
    // The handler passes the index and not the box's state. Qt toggles the clicked box alone, and
    // ShowSettings makes the three boxes agree with the single stored point.
    connect(m_chkSequence[static_cast<size_t>(k)], &QCheckBox::clicked, this, [this, k] {
      if (m_pDlg) m_pDlg->SetSequencePoint(k);
    });
  }
  sequence->addStretch();
  grid->addLayout(sequence, row++, 0, 1, 5);

  m_chkApplyOffset = new QCheckBox("Apply offset", w);
  grid->addWidget(m_chkApplyOffset, row++, 0, 1, 5);
  connect(m_chkApplyOffset, &QCheckBox::clicked, this, [this](bool on) {
    if (m_pDlg) m_pDlg->SetApplyOffset(on);
  });
  for (int f = 0; f < 4; ++f) {
    const auto field = static_cast<UncertaintyOffsetField>(f);
    auto& text = m_txtOffset[static_cast<size_t>(f)];
    text = new QLineEdit(w);
    // The validator lets a lone minus sign stand as an unfinished number, for which toInt gives 0,
    // so typing -5 sends 0 and then -5.
    text->setValidator(new QIntValidator(text));
    grid->addWidget(new QLabel(kUncertaintyOffsetTitles[f], w), row, 0);
    grid->addWidget(text, row, 1);
    connect(text, &QLineEdit::textEdited, this, [this, field](const QString& value) {
      if (m_pDlg) m_pDlg->SetOffset(field, value.toInt());
    });
    for (int b = 0; b < 3; ++b) {
      auto& button = m_btnOffset[static_cast<size_t>(f)][static_cast<size_t>(b)];
      button = new QPushButton(kUncertaintyStepTitles[b], w);
      grid->addWidget(button, row, 2 + b);
      // The middle button, b = 1, calls ZeroOffset; b = 0 steps the field by -1 and b = 2 by 1.
      connect(button, &QPushButton::clicked, this, [this, field, b] {
        if (!m_pDlg) return;
        if (b == 1) {
          m_pDlg->ZeroOffset(field);
        } else {
          m_pDlg->StepOffset(field, b == 0 ? -1 : 1);
        }
      });
    }
    ++row;
  }
  m_txtTimestamp = new QLabel(w);
  grid->addWidget(new QLabel("Time (UTC)", w), row, 0);
  grid->addWidget(m_txtTimestamp, row++, 1, 1, 4);

  m_chkShowPlot = new QCheckBox("Show plot", w);
  m_btnGotoNominal = new QPushButton("Go to Nominal", w);
  m_btnRefresh = new QPushButton("Refresh", w);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_chkShowPlot);
  buttons->addStretch();
  buttons->addWidget(m_btnGotoNominal);
  buttons->addWidget(m_btnRefresh);
  grid->addLayout(buttons, row++, 0, 1, 5);
  connect(m_chkShowPlot, &QCheckBox::clicked, this, [this](bool on) {
    if (m_pDlg) m_pDlg->SetShowPlot(on);
  });
  connect(m_btnGotoNominal, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnGotoNominal();
  });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnRefresh();
  });
  w->resize(420, 300);
}

void WndUncertaintyPlot::doClose() {
  // Reset first, so that getDlgUncertaintyPlot already returns null while the viewer redraws and
  // the handlers above ignore late clicks.
  m_pDlg.reset();
  // The viewer draws the points only while this window exists.
  if (m_pHost) m_pHost->RedrawViewer();
  MyWindowController::doClose();
}

void WndUncertaintyPlot::SetObjectNames(const std::vector<std::string>& names) {
  // Clearing an editable combo box also empties its edit line, so the typed text is saved and put
  // back, and the blocked signals hide this brief change from listeners.
  const QSignalBlocker block(m_comboObject);
  const QString text = m_comboObject->currentText();
  m_comboObject->clear();
  for (const std::string& name : names) m_comboObject->addItem(QString::fromStdString(name));
  m_comboObject->setEditText(text);
}

void WndUncertaintyPlot::SetObjectText(const std::string& name) {
  m_comboObject->setEditText(QString::fromStdString(name));
}

std::string WndUncertaintyPlot::GetObjectText() const { return m_comboObject->currentText().trimmed().toStdString(); }

void WndUncertaintyPlot::ShowSettings(const SETTINGS_UNCERTAINTY_PLOT& settings) {
  m_chkShowPlot->setChecked(settings.showPlot != 0);
  // Checks the box whose index equals sequencePoint and clears the others: 1 checks Middle, and a
  // value outside 0 to 2 leaves all three clear.
  for (int k = 0; k < 3; ++k) m_chkSequence[static_cast<size_t>(k)]->setChecked(settings.sequencePoint == k);
  const bool offset = settings.applyOffset != 0;
  m_chkApplyOffset->setChecked(offset);
  // The order has to follow UncertaintyOffsetField, since GetOffsetText finds the same text fields
  // by that enum.
  const int32_t values[] = {settings.offsetDays, settings.offsetHours, settings.offsetMinutes, settings.offsetSeconds};
  for (int f = 0; f < 4; ++f) {
    QLineEdit* text = m_txtOffset[static_cast<size_t>(f)];
    const QSignalBlocker block(text);
    text->setText(QString::number(values[f]));
    text->setEnabled(offset);
    for (auto& button : m_btnOffset[static_cast<size_t>(f)]) button->setEnabled(offset);
  }
}

std::string WndUncertaintyPlot::GetOffsetText(UncertaintyOffsetField field) const {
  return m_txtOffset[static_cast<size_t>(field)]->text().toStdString();
}

void WndUncertaintyPlot::SetTimestampText(const std::string& text) {
  m_txtTimestamp->setText(QString::fromStdString(text));
}

void WndUncertaintyPlot::SetRefreshButton(bool enabled, const std::string& title) {
  m_btnRefresh->setEnabled(enabled);
  m_btnRefresh->setText(QString::fromStdString(title));
}

void WndUncertaintyPlot::EnableGotoNominal(bool enabled) { m_btnGotoNominal->setEnabled(enabled); }
