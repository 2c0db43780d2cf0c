/*
 * Holds the list of nodes this machine runs and the window's device settings, and writes each
 * change of the list straight to its file. OnInitDialog has to run before an edit, because an edit
 * saves the whole list in memory over the stored one. A node's position in that list is also the
 * index it is launched with, so adding, deleting and launching all depend on the list's order.
 */
#include "cluster/config_local_dlg.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "compute/opencl_devices.h"
#include "platform/child_process.h"
#include "platform/metal.h"

CConfigLocalDlg::CConfigLocalDlg(std::string program, NodeStarter starter)
    : m_program(std::move(program)), m_starter(std::move(starter)) {
  // An empty std::function tests false, so a starter passed in takes the place of process
  // creation. The default captures nothing and so does not depend on this object.
  if (!m_starter) {
    m_starter = [](const std::vector<std::string>& args) { return platform::ChildProcess::StartDetached(args); };
  }
}

void CConfigLocalDlg::OnInitDialog() {
  m_nodes = ReadLocalNodeList();
  m_config = ReadLocalWorkerConfig();
}

int CConfigLocalDlg::InitialThreadItem(int processorCount) const {
  // Item k stands for k + 1 threads. With 16 stored threads on 8 processors the minimum is 8 and
  // item 7 is selected; a stored 0 or negative count gives item 0.
  const int threads = std::min(processorCount, static_cast<int>(m_config.numThreads));
  return threads < 2 ? 0 : threads - 1;
}

std::vector<std::string> CConfigLocalDlg::DeviceItems(std::string& error) const {
  error.clear();
  std::vector<std::string> items;
  char text[2048];
  if (m_config.useMetal) {
    const std::vector<platform::MetalDeviceInfo> devices = platform::MetalDevices();
    if (devices.empty()) error = "No GPU devices available.";
    for (size_t k = 0; k < devices.size(); ++k) {
      std::snprintf(text, sizeof text, "[%i] [%s] [%s] [%s]", static_cast<int>(k), devices[k].name.c_str(), "0 MB",
                    "Unspecified");
      items.emplace_back(text);
    }
    return items;
  }
  int count = 0;
  if (!GetOpenCLDeviceCount(count)) {
    error = "GetOpenCLDeviceCount(...) failed";
    return items;
  }
  for (int k = 0; k < count; ++k) {
    OpenCLDeviceTexts info;
    GetOpenCLDeviceInfo(k, info);
    std::snprintf(text, sizeof text, "[%i] [%s] [%s] [%s] [%s]", k, info.name.c_str(), info.globalMem.c_str(),
                  info.vendor.c_str(), info.version.c_str());
    items.emplace_back(text);
  }
  return items;
}

bool CConfigLocalDlg::OnAddToList(const std::string& portText, int threadItem, int deviceItem) {
  const std::optional<int32_t> port = ParseLocalNodePort(portText);
  // The port is checked before anything changes, so a refusal leaves the settings, the list and
  // both files as they were.
  if (!port) return false;
  m_config.numThreads = threadItem + 1;
  // The sign and size of the code tell the kinds apart: thread item 7 becomes -8, Metal item 1
  // becomes 1001, OpenCL item 1 stays 1.
  int32_t code = deviceItem;
  if (m_config.cpuOnly) {
    code = -m_config.numThreads;
  } else if (m_config.useMetal) {
    code = deviceItem + kMetalDeviceCodeBase;
  }
  m_nodes.push_back({*port, code});
  SaveNodes();
  m_config.deviceIndex = deviceItem;
  WriteLocalWorkerConfig(m_config);
  return true;
}

void CConfigLocalDlg::OnDeleteSelected(const std::vector<int>& rows) {
  // Positions refer to the list before removal; a set makes their order and repeats irrelevant,
  // and a position outside the list matches nothing. Later nodes move up and get a new index:
  // after deleting row 0, the former node 1 launches as node 0.
  const std::set<int> gone(rows.begin(), rows.end());
  std::vector<LOCAL_NODE_INFO> kept;
  for (size_t k = 0; k < m_nodes.size(); ++k) {
    if (!gone.count(static_cast<int>(k))) kept.push_back(m_nodes[k]);
  }
  m_nodes = std::move(kept);
  SaveNodes();
}

void CConfigLocalDlg::OnDeleteAll() {
  m_nodes.clear();
  SaveNodes();
}

void CConfigLocalDlg::SaveNodes() {
  // The window keeps its list when the file cannot be written; the next change writes it again.
  WriteLocalNodeList(m_nodes);
}

std::string CConfigLocalDlg::OnLaunchNodes() {
  m_bNodesLaunched = true;
  int started = 0;
  for (size_t k = 0; k < m_nodes.size(); ++k) {
    const int pid = m_starter(LocalNodeLaunchArgs(m_program, k, m_nodes[k]));
    // A start that fails is left out of the count and the pids, and the loop goes on with the next
    // node, whose index is still its list position. Pids of earlier launches stay in the list.
    if (pid > 0) {
      m_launchedPids.push_back(pid);
      ++started;
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "%i worker nodes launched (in background)", started);
  return text;
}
