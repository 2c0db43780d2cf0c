// CConfigLocalDlg, the logic of the local worker-node window: the nodes this machine runs (each
// on processor threads or one graphics device), the device list, adding and deleting nodes, the
// command lines that start them, and starting them in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cluster/local_worker_nodes.h"
#include "core/wnd.h"

class CConfigLocalDlg : public CWnd {
 public:
  // Starts one node from its argument vector; returns its pid or -1.
  using NodeStarter = std::function<int(const std::vector<std::string>& args)>;

  // program: the executable each node runs; starter: null starts them detached.
  explicit CConfigLocalDlg(std::string program, NodeStarter starter = nullptr);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the node list and the settings.
  void OnInitDialog();

  const std::vector<LOCAL_NODE_INFO>& Nodes() const { return m_nodes; }
  const LOCAL_WORKER_CONFIG& Config() const { return m_config; }
  // The executable the nodes run.
  const std::string& Program() const { return m_program; }
  void SetProgram(std::string program) { m_program = std::move(program); }
  // The port suggested for the next node.
  int32_t SuggestedPort() const { return SuggestLocalNodePort(m_nodes); }
  // The thread item selected at opening: min(processors, numThreads) - 1, 0 below 2 threads.
  int InitialThreadItem(int processorCount) const;

  void SetThreadItem(int item) { m_config.numThreads = item + 1; }
  void ToggleGpu() { m_config.cpuOnly = m_config.cpuOnly ? 0 : 1; }
  void SetUseMetal(bool metal) { m_config.useMetal = metal ? 1 : 0; }

  // The items of the device list for the chosen kind of device; an error text (for the "Error"
  // box) when there is none to offer.
  std::vector<std::string> DeviceItems(std::string& error) const;

  // Appends a node on the port of portText with the chosen threads or device item (-1: none) and
  // saves both files; false, with nothing added, when the port is refused.
  bool OnAddToList(const std::string& portText, int threadItem, int deviceItem);
  // Removes the nodes at these positions, keeping the order of the others; saves the list.
  void OnDeleteSelected(const std::vector<int>& rows);
  void OnDeleteAll();

  std::string CommandSyntaxText() const { return LocalNodeCommandSyntax(m_program, m_nodes); }

  // Whether nodes were launched from this window before (the next launch asks first).
  bool NodesLaunched() const { return m_bNodesLaunched; }
  // Starts every node in list order; returns the status text. Pids of started nodes are kept.
  std::string OnLaunchNodes();
  const std::vector<int>& LaunchedPids() const { return m_launchedPids; }

 private:
  void SaveNodes();

  std::string m_program;
  NodeStarter m_starter;
  bool m_bNodesLaunched = false;
  LOCAL_WORKER_CONFIG m_config;
  std::vector<LOCAL_NODE_INFO> m_nodes;
  std::vector<int> m_launchedPids;
};
