// The add-node logic and its defaults file.
#include "cluster/add_worker_node_dlg.h"

#include <cstring>

#include "cluster/node_protocol.h"
#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "core/text_values.h"

namespace {

constexpr int kMinNodePort = 1;
constexpr int kMaxNodePort = 65535;
constexpr double kMinNodeCoefficient = 0.01;
constexpr double kMaxNodeCoefficient = 99999.0;

}  // namespace

std::string AddWorkerNodeConfPath() { return GetAppDataDir() + "/add_worker_node_conf.dat"; }

std::optional<std::string> CheckWorkerNodeFields(const std::string& name, const std::string& hostname, int port,
                                                 double coefficient) {
  if (name.empty()) return "Please specify a node name";
  if (hostname.empty()) return "Please specify a node hostname";
  if (port < kMinNodePort || port > kMaxNodePort) return "Port number must be between 1 and 65535";
  // Written so that a NaN is refused too.
  if (!(coefficient >= kMinNodeCoefficient && coefficient <= kMaxNodeCoefficient)) {
    return "Please specify a node coefficient";
  }
  return std::nullopt;
}

CAddWorkerNodeDlg::CAddWorkerNodeDlg() {
  std::memset(m_name, 0, sizeof m_name);
  std::memset(m_hostname, 0, sizeof m_hostname);
}

void CAddWorkerNodeDlg::OnInitDialog() {
  SETTINGS_ADD_WORKER_NODE stored{};
  if (!ReadSettingsFile(AddWorkerNodeConfPath(), kAddWorkerNodeConfVersion, stored)) return;
  std::memcpy(m_name, stored.name, sizeof m_name);
  std::memcpy(m_hostname, stored.hostname, sizeof m_hostname);
  m_port = stored.port;
  m_coefficient = stored.coefficient;
}

std::optional<std::string> CAddWorkerNodeDlg::OnOK(const std::string& name, const std::string& hostname,
                                                   const std::string& port, const std::string& coefficient) {
  const int portValue = TextIntValue(port);
  const double coefficientValue = TextDoubleValue(coefficient);
  if (auto refusal = CheckWorkerNodeFields(name, hostname, portValue, coefficientValue)) return refusal;
  SetNodeText(m_name, name);
  SetNodeText(m_hostname, hostname);
  m_port = portValue;
  m_coefficient = coefficientValue;
  SETTINGS_ADD_WORKER_NODE stored{};
  std::memcpy(stored.name, m_name, sizeof stored.name);
  std::memcpy(stored.hostname, m_hostname, sizeof stored.hostname);
  stored.port = m_port;
  stored.coefficient = m_coefficient;
  WriteSettingsFile(AddWorkerNodeConfPath(), kAddWorkerNodeConfVersion, stored);
  return std::nullopt;
}
