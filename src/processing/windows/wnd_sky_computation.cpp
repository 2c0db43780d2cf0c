// The sky-background options window.
#include "processing/windows/wnd_sky_computation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Turns clicks on the sky-background options into calls on the logic and shows the state the logic
// sends back. The seven check boxes are wired through one table of member functions, and the
// answer comes through ShowChecks, which sets the whole group in one go. Loading builds the
// controls before the logic, because ShowChecks writes to them directly. Closing drops the logic
// first, while the host stays until the window object is destroyed.
WndSkyComputation::WndSkyComputation(std::string windowNibName, std::unique_ptr<SkyBkgndHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSkyComputation::~WndSkyComputation() = default;

void WndSkyComputation::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The logic takes this window as its view and a raw pointer to the host, which m_pHost keeps
  // alive.
  m_pDlgSkyBkgnd = std::make_unique<CSkyBkgndDlg>(this, m_pHost.get());
  m_pDlgSkyBkgnd->SetWnd(this);
  m_pDlgSkyBkgnd->OnInitDialog();
}

void WndSkyComputation::BuildControls() {
  MyWindow* w = window();
  auto* column = new QVBoxLayout(w);
  m_chkExclude = new QCheckBox("Exclude zero-valued pixels", w);
  m_chkQuads = new QCheckBox("Use one quadrant of the sky ring", w);
  m_chkMin = new QCheckBox("Quadrant with the lowest mean", w);
  m_chkMin2 = new QCheckBox("Quadrant with the second-lowest mean", w);
  m_chkOutlier = new QCheckBox("Remove outliers", w);
  m_chkMedian = new QCheckBox("Sky level: median", w);
  m_chkMean = new QCheckBox("Sky level: mean", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnOK = new QPushButton("OK", w);
  column->addWidget(m_chkExclude);
  column->addWidget(m_chkQuads);
  // The two quadrant choices are indented by 20 pixels to show that they depend on the quadrant
  // box above.
  for (QCheckBox* indented : {m_chkMin, m_chkMin2}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(indented);
    column->addLayout(row);
  }
  for (QCheckBox* box : {m_chkOutlier, m_chkMedian, m_chkMean}) column->addWidget(box);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnDefaults);
  buttons->addStretch();
  buttons->addWidget(m_btnOK);
  column->addLayout(buttons);
  w->resize(320, 260);

  // Pairs each box with its handler, so a new option needs a row here as well as a line in
  // ShowChecks.
  const std::pair<QCheckBox*, void (CSkyBkgndDlg::*)()> actions[] = {
      {m_chkExclude, &CSkyBkgndDlg::OnChkExclude}, {m_chkQuads, &CSkyBkgndDlg::OnChkQuads},
      {m_chkMin, &CSkyBkgndDlg::OnChkMin},         {m_chkMin2, &CSkyBkgndDlg::OnChkMin2},
      {m_chkOutlier, &CSkyBkgndDlg::OnChkOutlier}, {m_chkMedian, &CSkyBkgndDlg::OnChkMedian},
      {m_chkMean, &CSkyBkgndDlg::OnChkMean},
  };
  for (const auto& [box, action] : actions) {
    // The member pointer is captured by value, because the table is local and gone by the time a
    // click arrives.
    connect(box, &QCheckBox::clicked, this, [this, action] {
      // The handler gets no checked state; Qt has already flipped the box, and ShowChecks is what
      // brings it in line with the logic.
      if (m_pDlgSkyBkgnd) (m_pDlgSkyBkgnd.get()->*action)();
    });
  }
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { m_pDlgSkyBkgnd->OnDefaults(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgSkyBkgnd->OnOK(); });
}

void WndSkyComputation::doClose() {
  // After this the check box handlers find no logic and do nothing.
  m_pDlgSkyBkgnd.reset();
  MyWindowController::doClose();
}

// setChecked does not emit clicked, so showing the state does not call the handlers again.
void WndSkyComputation::ShowChecks(const SkyBkgndChecks& checks) {
  m_chkExclude->setChecked(checks.exclude);
  m_chkQuads->setChecked(checks.quads);
  m_chkMin->setChecked(checks.min);
  m_chkMin2->setChecked(checks.min2);
  // Both quadrant choices are enabled or greyed together; their ticks are set separately, so a
  // greyed box can still show its choice.
  m_chkMin->setEnabled(checks.quadChoiceEnabled);
  m_chkMin2->setEnabled(checks.quadChoiceEnabled);
  m_chkOutlier->setChecked(checks.outlier);
  m_chkMedian->setChecked(checks.median);
  m_chkMean->setChecked(checks.mean);
}
