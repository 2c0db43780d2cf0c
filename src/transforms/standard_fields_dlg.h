// CStandardFieldsDlg, the logic of the standard fields window: owns the saved standard fields
// and stars while the window is open, updates them from the AAVSO services, and locates the stars
// on the current image.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/standard_fields_host.h"
#include "transforms/std_field_records.h"

// The service host's built-in value; $NORVEX_AAVSO_HOST overrides it.
constexpr const char* kDefaultAavsoHost = "www.aavso.org";
constexpr const char* kStdFieldListResponseFile = "response_aavso_std_field_list.txt";
constexpr const char* kStdFieldExtractResponseFile = "response_aavso_std_field_extract.txt";

// The host of the standard-field services: $NORVEX_AAVSO_HOST or kDefaultAavsoHost.
std::string StdFieldServiceHost();

// The window's controls as the logic sees them.
class StandardFieldsView {
 public:
  virtual ~StandardFieldsView() = default;
  // Appends to the progress log and scrolls to its end.
  virtual void AppendLogText(const std::string& text) = 0;
  // The field rows were rebuilt from SavedFields().
  virtual void ReloadFieldTable() = 0;
  // (Re)arms the one-shot timer that redraws the viewer and opens the standard stars window.
  virtual void SetTimerAnimation() = 0;
};

class CStandardFieldsDlg : public CWnd {
 public:
  // view and host are not owned.
  CStandardFieldsDlg(StandardFieldsView* view, StandardFieldsHost* host);
  ~CStandardFieldsDlg() override;

  // MSG_LOG_TEXT (lParam 0 time-stamped, 1 plain) and MSG_JOB_FINISHED (0 the field list, 1 the
  // field pages, 2 the field list's download failed), which ends its download; other codes are
  // ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Seeds and loads both lists, fills the table and locates the stars.
  void Init();
  // The download button: asks, then fetches the field list and every field's page.
  void LoadStdFields();
  void LocateStdStarsOnImage();

  // The saved stars, guarded by Lock/Unlock; changed only on the main thread.
  std::vector<STD_FIELD_STAR>& GetStars() { return m_savedStars; }
  void Lock() { m_lock.lock(); }
  void Unlock() { m_lock.unlock(); }
  const std::vector<STD_FIELD_ITEM>& SavedFields() const { return m_savedFields; }
  // The star nearest to (ra, dec) within five pixels of that scale (arcseconds per pixel), or null.
  const STD_FIELD_STAR* FindNearestStdStar(double ra, double dec, double pixelScale) const;
  bool IsUpdating() const;

 // The lists and busy flags of an update, shared with its worker.
  struct Update;

 private:

  void Log(const std::string& text);
  void OnFieldListReceived();
  void DownloadEachField();
  void ConfirmReplaceStdFields();
  void ReplaceStdFields();

  std::mutex m_lock;  // guards m_savedStars against the viewer's drawing
  std::vector<STD_FIELD_STAR> m_savedStars;
  std::vector<STD_FIELD_ITEM> m_savedFields;
  // The download in progress: shared with its worker, which outlives a closed window harmlessly.
  std::shared_ptr<Update> m_update;
  std::string m_fieldListPath;
  std::string m_host;
  StandardFieldsView* m_pView;
  StandardFieldsHost* m_pHost;
};
