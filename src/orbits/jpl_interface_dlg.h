// The logic of the JPL Horizons window: the target and its history, the job file of a query, the
// request to the service on a worker, the log and what is done with the reply by request kind
// (0 major-body list, 1 attach to the image list, 2 session planner, 3 log only).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/jpl_interface_settings.h"
#include "orbits/jpl_interface_host.h"
#include "orbits/jpl_record_table.h"
#include "orbits/jpl_target_history.h"

// The window's controls as the logic sees them; main thread only.
class JplInterfaceView {
 public:
  virtual ~JplInterfaceView() = default;
  virtual int GetTargetTypeIndex() const = 0;
  virtual void SelectTargetType(int type) = 0;
  virtual std::string GetTargetText() const = 0;
  virtual void SetTargetText(const std::string& text) = 0;
  virtual void SetHistoryItems(const std::vector<std::string>& texts) = 0;
  virtual std::string GetTleText() const = 0;
  // The element text is editable only for type 4, the identifier only for the others.
  virtual void SetTleMode(bool tle) = 0;
  // raw false: a time-stamped line; true: the text as it is.
  virtual void AppendLog(const std::string& text, bool raw) = 0;
};

// The five titles of the target-type popup, by type.
const char* const* JplTargetTypeTitles();

inline constexpr const char* kJplJobFile = "upload_jpl_horizons.txt";
inline constexpr const char* kJplReplyFile = "response_jpl_horizons.txt";
inline constexpr const char* kJplRemotePath = "/api/horizons_file.api";
inline constexpr const char* kJplBoundary = "---------------------------3e61ab0832fab610";

class CJPLInterfaceDlg : public CWnd {
 public:
  // Neither is owned; host may be null (then no query starts).
  CJPLInterfaceDlg(JplInterfaceView* view, JplInterfaceHost* host);
  ~CJPLInterfaceDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}

  void Init();
  void Query(int kind, const std::string& start, const std::string& stop, int stepMinutes, bool reissue);
  void QueryMajorBodies();
  void CheckObject();
  void AttachToDataset() { Query(1, "", "", 0, false); }
  void AttachToSessionPlanner();
  void OnTargetTypeChanged();
  void OnTargetIDChanged(int index);
  void ApplyMajorBody(int identifier);
  const std::vector<JPL_RECORD>& GetRecords() const { return m_records; }
  void OnRecordSelected(const std::string& recordNumber);
  void LogLine(const std::string& text);
  void LogText(const std::string& text);

  bool IsBusy() const { return m_busy->load(); }
  int GetRequestKind() const { return m_requestKind; }
  const std::vector<JPL_TARGET_ID>& GetHistory() const { return m_history; }
  // The open JPL Horizons window's logic, else null (main thread).
  static CJPLInterfaceDlg* Active();

 private:
  bool WriteTargetCommand(std::string* command);
  void RefillHistory();
  void StartRequest(const std::string& job, int kind);
  void OnJobFinished();

  JplInterfaceView* m_pView;
  JplInterfaceHost* m_pHost;
  SETTINGS_JPL_INTERFACE m_settings;
  std::vector<JPL_TARGET_ID> m_history;
  std::vector<JPL_RECORD> m_records;
  int m_rememberedKind = -1;
  std::string m_rememberedStart, m_rememberedStop;
  int m_rememberedStep = -1;
  int m_requestKind = -1;
  // Shared with the worker, which clears it at its end.
  std::shared_ptr<std::atomic<bool>> m_busy = std::make_shared<std::atomic<bool>>(false);
  // Worker messages check it on the main thread: none reaches a destroyed object.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
