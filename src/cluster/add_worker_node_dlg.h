// CAddWorkerNodeDlg, the logic of the add-node window: one node's name, hostname, port and
// coefficient, checked on OK and remembered for the next time in "add_worker_node_conf.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cluster/worker_node_list.h"
#include "core/wnd.h"

constexpr uint32_t kAddWorkerNodeConfVersion = 0x20000;

// The add-node defaults after the version word: the fields back to back, without padding.
#pragma pack(push, 1)
struct SETTINGS_ADD_WORKER_NODE {
  char name[1024];
  char hostname[1024];
  int32_t port;
  double coefficient;
  void TerminateTexts() {
    name[sizeof name - 1] = '\0';
    hostname[sizeof hostname - 1] = '\0';
  }
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_ADD_WORKER_NODE) == 2060);
static_assert(offsetof(SETTINGS_ADD_WORKER_NODE, hostname) == 1024);
static_assert(offsetof(SETTINGS_ADD_WORKER_NODE, port) == 2048);
static_assert(offsetof(SETTINGS_ADD_WORKER_NODE, coefficient) == 2052);

// The path of "add_worker_node_conf.dat", directly in the application-data folder.
std::string AddWorkerNodeConfPath();

// The refusal text for these field values, checked in order (name, hostname, port 1 to 65535,
// coefficient 0.01 to 99999); none when all are valid.
std::optional<std::string> CheckWorkerNodeFields(const std::string& name, const std::string& hostname, int port,
                                                 double coefficient);

class CAddWorkerNodeDlg : public CWnd {
 public:
  CAddWorkerNodeDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the stored defaults; a missing file or another version word keeps the built-in ones.
  void OnInitDialog();
  // Reads the typed texts as the text fields do (port an integer, coefficient a number) and
  // checks them; on success stores the values in the defaults file and keeps them (none
  // returned), else returns the refusal text and keeps the previous values.
  std::optional<std::string> OnOK(const std::string& name, const std::string& hostname, const std::string& port,
                                  const std::string& coefficient);

  double Coefficient() const { return m_coefficient; }
  std::string Name() const { return m_name; }
  std::string Hostname() const { return m_hostname; }
  int32_t Port() const { return m_port; }
  // The node the values describe.
  NODE_WORKER Node() const { return MakeWorkerNode(m_name, m_hostname, m_port, m_coefficient); }

 private:
  double m_coefficient = 1.0;
  char m_name[1024];
  char m_hostname[1024];
  int32_t m_port = 4500;
};
