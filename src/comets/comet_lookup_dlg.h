// CCometLookupDlg, the logic of the comet lookup window: the designation typed or picked from the
// last 20 names ("conf_comet_lookup.dat"), handed to the COBS lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/wnd.h"

constexpr const char* kCometLookupHistoryFile = "conf_comet_lookup.dat";
constexpr uint32_t kCometLookupHistoryVersion = 0x20000;
constexpr size_t kCometLookupHistoryMax = 20;

struct COMET_LOOKUP_NAME {
  char name[1024];  // NUL-terminated, the rest zero
  int32_t value;
};
static_assert(std::is_trivially_copyable_v<COMET_LOOKUP_NAME>);
static_assert(sizeof(COMET_LOOKUP_NAME) == 1028);
static_assert(offsetof(COMET_LOOKUP_NAME, value) == 1024);

// The window's controls as the logic sees them.
class CometLookupView {
 public:
  virtual ~CometLookupView() = default;
  virtual std::string GetComboText() const = 0;
  // Replaces the items; `text` is shown in the field.
  virtual void SetComboItems(const std::vector<std::string>& items, const std::string& text) = 0;
  virtual void SetDownloadButton(bool enabled, const std::string& title) = 0;
};

// What the comet lookup asks of the program.
class CometLookupHost {
 public:
  virtual ~CometLookupHost() = default;
  // Opens the COBS lookup window when needed and starts its lookup of the name from page 1;
  // false when the window could not be had.
  virtual bool StartCOBSLookup(const std::string& name) = 0;
};

class CCometLookupDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CCometLookupDlg(CometLookupHost* host, CometLookupView* view) : m_pHost(host), m_pView(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  void OnInitDialog();
  void LoadHistory();
  // A file that cannot be written is skipped.
  void SaveHistory() const;
  void FillNameCombo();
  void OnDownload();
  // The COBS lookup reports a result: Download comes back.
  void OnLookupFinished();

  const std::vector<COMET_LOOKUP_NAME>& GetHistory() const { return m_history; }

 private:
  CometLookupHost* m_pHost;
  CometLookupView* m_pView;
  std::vector<COMET_LOOKUP_NAME> m_history;
  std::string m_name;
  int m_value = 0;
};
