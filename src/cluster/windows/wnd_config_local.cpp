// The local worker-node window.
#include "cluster/windows/wnd_config_local.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "cluster/cluster_key.h"
#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

namespace {
// Edits the list of local worker nodes and launches them, with the logic object holding the
// configuration and the widgets mirroring it. A handler passes the user's input to the logic, then
// copies the result back through FillTable for the node list or UpdateControls for the thread and
// GPU settings. The device list is filled when GPU use is first on, and again whenever the device
// kind changes. Two flags carry state between calls: one silences the thread box while code fills
// it, the other records that the devices have been listed. The host supplies the processor count
// and program path and is told of launched processes.
constexpr const char* kLocalNodeColumns[] = {"NodeIndex", "Port", "DeviceConfiguration"};
}  // namespace

// The host may be null: its uses here are guarded, falling back to an empty program path and one
// processor, and skipping the command window and the launch report.
WndConfigLocal::WndConfigLocal(std::string windowNibName, std::unique_ptr<ConfigLocalHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndConfigLocal::~WndConfigLocal() = default;

void WndConfigLocal::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_pDlgConfigLocal = std::make_unique<CConfigLocalDlg>(m_pHost ? m_pHost->NodeProgramPath() : std::string());
  m_pDlgConfigLocal->SetWnd(this);
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_config_local");

  // The controls must exist by now, since the fills below write straight into them, and the fills
  // read the configuration that this call prepares.
  m_pDlgConfigLocal->OnInitDialog();
  FillTable();
  FillThreads();
  if (!m_pDlgConfigLocal->Config().cpuOnly) {
    m_bDevicesFilled = true;
    FillDevices();
    const int stored = m_pDlgConfigLocal->Config().deviceIndex;
    // FillDevices has selected item 0, so a stored index that no longer fits leaves the first
    // device chosen. With two devices, a stored 1 is restored while a stored 2 is ignored.
    if (stored >= 0 && stored < m_comboDevices->count()) m_comboDevices->setCurrentIndex(stored);
  }
  UpdateControls();
}

void WndConfigLocal::BuildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  m_txtPort = new QLineEdit(w);
  m_comboNumThreads = new QComboBox(w);
  m_chkEnableGPU = new QCheckBox("Use GPU device", w);
  m_chkMetal = new QCheckBox("Metal", w);
  m_chkOpenCL = new QCheckBox("OpenCL", w);
  m_comboDevices = new QComboBox(w);
  m_btnAddToList = new QPushButton("Add", w);
  int row = 0;
  grid->addWidget(new QLabel("Port", w), row, 0);
  grid->addWidget(m_txtPort, row++, 1);
  grid->addWidget(new QLabel("CPU threads", w), row, 0);
  grid->addWidget(m_comboNumThreads, row++, 1);
  grid->addWidget(m_chkEnableGPU, row, 0);
  auto* kinds = new QHBoxLayout();
  kinds->addWidget(m_chkMetal);
  kinds->addWidget(m_chkOpenCL);
  kinds->addStretch();
  grid->addLayout(kinds, row++, 1);
  grid->addWidget(new QLabel("Device", w), row, 0);
  grid->addWidget(m_comboDevices, row++, 1);
  grid->addWidget(m_btnAddToList, row++, 1, Qt::AlignRight);

  m_tableNodes = new MyTableView(w);
  SetUpListTable(m_tableNodes, kLocalNodeColumns);
  layout->addWidget(m_tableNodes);
  auto* buttons = new QHBoxLayout();
  m_btnDeleteSelected = new QPushButton("Delete Selected", w);
  m_btnDeleteAll = new QPushButton("Delete All", w);
  m_btnCommandSyntax = new QPushButton("Command Syntax", w);
  m_btnLaunchNodes = new QPushButton("Launch Nodes", w);
  m_txtLaunchStatus = new QLabel(w);
  buttons->addWidget(m_btnDeleteSelected);
  buttons->addWidget(m_btnDeleteAll);
  buttons->addStretch();
  buttons->addWidget(m_btnCommandSyntax);
  buttons->addWidget(m_btnLaunchNodes);
  layout->addLayout(buttons);
  layout->addWidget(m_txtLaunchStatus);
  // Where the nodes keep the key a controlling instance must hold; copy it to command them from
  // another folder or machine.
  m_txtClusterKey = new QLabel(QString::fromStdString("Cluster key: " + ClusterKeyPath()), w);
  // A label's text cannot be selected by default; this lets the user copy the path.
  m_txtClusterKey->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_txtClusterKey);
  w->resize(560, 480);

  // This signal also fires when code changes the box, hence the flag test. The check boxes below
  // use clicked, which setChecked does not emit, so UpdateControls can set them without
  // re-entering their handlers.
  connect(m_comboNumThreads, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_bUpdating) onComboNumThreads();
  });
  connect(m_chkEnableGPU, &QCheckBox::clicked, this, [this] { onChkEnableGPU(); });
  connect(m_chkMetal, &QCheckBox::clicked, this, [this] { onChkMetal(); });
  connect(m_chkOpenCL, &QCheckBox::clicked, this, [this] { onChkOpenCL(); });
  connect(m_btnAddToList, &QPushButton::clicked, this, [this] { onAddToList(); });
  connect(m_btnDeleteSelected, &QPushButton::clicked, this, [this] { onDeleteSelected(); });
  connect(m_btnDeleteAll, &QPushButton::clicked, this, [this] { onDeleteAll(); });
  connect(m_btnCommandSyntax, &QPushButton::clicked, this, [this] { onCommandSyntax(); });
  connect(m_btnLaunchNodes, &QPushButton::clicked, this, [this] { onLaunchNodes(); });
}

// Items run from 1 to the processor count, so item index k stands for k + 1 threads: with 8
// processors, index 7 reads "8". The lower bound of 1 keeps the box from ever being empty.
void WndConfigLocal::FillThreads() {
  // Clearing and refilling the box changes its current index, passing through -1. Without the flag
  // those values would reach SetThreadItem and overwrite the user's thread choice.
  m_bUpdating = true;
  const int processors = std::max(1, m_pHost ? m_pHost->GetProcessorCount() : 1);
  m_comboNumThreads->clear();
  for (int k = 1; k <= processors; ++k) m_comboNumThreads->addItem(QString::number(k));
  m_comboNumThreads->setCurrentIndex(m_pDlgConfigLocal->InitialThreadItem(processors));
  m_bUpdating = false;
}

// Rebuilds the list for the device kind now configured and selects the first entry, so an earlier
// selection is lost. An error is reported, but items returned along with it stay usable.
void WndConfigLocal::FillDevices() {
  m_comboDevices->clear();
  std::string error;
  for (const std::string& item : m_pDlgConfigLocal->DeviceItems(error)) {
    m_comboDevices->addItem(QString::fromStdString(item));
  }
  if (!error.empty()) MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
  if (m_comboDevices->count() > 0) m_comboDevices->setCurrentIndex(0);
}

// The index column is the position in the list, so deleting node 1 of 0, 1, 2 makes the old node 2
// show as 1. The port field is overwritten with the next suggestion too, which discards anything
// typed there.
void WndConfigLocal::FillTable() {
  const std::vector<LOCAL_NODE_INFO>& nodes = m_pDlgConfigLocal->Nodes();
  m_tableNodes->setRowCount(static_cast<int>(nodes.size()));
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::string cells[] = {std::to_string(k), std::to_string(nodes[k].port),
                                 LocalNodeDeviceText(nodes[k].deviceCode)};
    SetListRow(m_tableNodes, static_cast<int>(k), cells);
  }
  m_txtPort->setText(QString::number(m_pDlgConfigLocal->SuggestedPort()));
}

// Thread count and GPU settings exclude each other: the thread box is enabled only without a GPU,
// the device controls only with one. The two kind boxes are set from the same value, so exactly
// one is checked, like radio buttons, even after a click has cleared the box that was on.
void WndConfigLocal::UpdateControls() {
  const LOCAL_WORKER_CONFIG& config = m_pDlgConfigLocal->Config();
  const bool gpu = config.cpuOnly == 0;
  m_comboDevices->setEnabled(gpu);
  FillThreads();
  m_comboNumThreads->setEnabled(!gpu);
  m_chkEnableGPU->setChecked(gpu);
  m_chkMetal->setEnabled(gpu);
  m_chkOpenCL->setEnabled(gpu);
  m_chkMetal->setChecked(config.useMetal == 1);
  m_chkOpenCL->setChecked(config.useMetal != 1);
}

void WndConfigLocal::onComboNumThreads() { m_pDlgConfigLocal->SetThreadItem(m_comboNumThreads->currentIndex()); }

void WndConfigLocal::onChkEnableGPU() {
  m_pDlgConfigLocal->ToggleGpu();
  UpdateControls();
  if (!m_pDlgConfigLocal->Config().cpuOnly && !m_bDevicesFilled) {
    // Set before the fill, so a failed listing counts as done and switching the GPU off and on
    // does not repeat the query or its error message.
    m_bDevicesFilled = true;
    FillDevices();
  }
}

void WndConfigLocal::onChkMetal() {
  m_pDlgConfigLocal->SetUseMetal(true);
  UpdateControls();
  // The device list depends on the kind, so it is rebuilt after the switch, and the selection
  // returns to the first device.
  FillDevices();
}

void WndConfigLocal::onChkOpenCL() {
  m_pDlgConfigLocal->SetUseMetal(false);
  UpdateControls();
  FillDevices();
}

void WndConfigLocal::onAddToList() {
  // The boxes pass item indexes, not thread counts or device names. The device index is -1 while
  // that list is empty, as it is before GPU use is first turned on.
  if (!m_pDlgConfigLocal->OnAddToList(m_txtPort->text().toStdString(), m_comboNumThreads->currentIndex(),
                                      m_comboDevices->currentIndex())) {
    MessageBox("Error", kLocalNodePortError, MessageBoxStyle::kCritical);
    // Returning before FillTable keeps the rejected port text in the field for the user to
    // correct.
    return;
  }
  FillTable();
}

void WndConfigLocal::onDeleteSelected() {
  m_pDlgConfigLocal->OnDeleteSelected(SelectedListRows(m_tableNodes));
  FillTable();
}

void WndConfigLocal::onDeleteAll() {
  m_pDlgConfigLocal->OnDeleteAll();
  FillTable();
}

void WndConfigLocal::onCommandSyntax() {
  if (m_pHost) m_pHost->ShowCommandSyntax(m_pDlgConfigLocal->CommandSyntaxText());
}

void WndConfigLocal::onLaunchNodes() {
  // The question appears only once nodes have been launched; any answer but Yes leaves without
  // starting more.
  if (m_pDlgConfigLocal->NodesLaunched() &&
      MessageBox("Confirmation", "Nodes have already been launched -- launch again?", MessageBoxStyle::kYesNo) !=
          MB_RESULT_YES) {
    return;
  }
  const size_t before = m_pDlgConfigLocal->LaunchedPids().size();
  m_txtLaunchStatus->setText(QString::fromStdString(m_pDlgConfigLocal->OnLaunchNodes()));
  const std::vector<int>& pids = m_pDlgConfigLocal->LaunchedPids();
  // Only the processes of this launch are reported. If the list held 3 ids before and 5 after, the
  // host receives the last 2. This relies on OnLaunchNodes only appending to the list; a shortened
  // list would make the range invalid.
  if (m_pHost) m_pHost->NodesLaunched(std::vector<int>(pids.begin() + static_cast<std::ptrdiff_t>(before), pids.end()));
}
