// The logic of the observatory-code settings window: the page's address, the download of the page
// into "obs_codes.txt" with a count of what it holds, and the copy to the local orbit program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "orbits/settings_obs_codes.h"

// The window's controls as the logic sees them. Called on the main thread only.
class ObsCodesView {
 public:
  virtual ~ObsCodesView() = default;
  virtual std::string GetAddressText() const = 0;
  virtual void SetAddressText(const std::string& address) = 0;
  // The address field, the download button and the defaults button.
  virtual void EnableDownloadControls(bool enable) = 0;
};

class CObsCodesDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CObsCodesDlg(ObsCodesView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the stored address into the field.
  void OnInitDialog();
  void UpdateControls();
  // The default address into the field; stored only by OK.
  void OnRestoreDefaults();
  // The field's text becomes the address (in memory); false, with an error alert, when it is empty.
  bool ValidateInput();
  // Downloads the page at the field's address on the pool; HandleDownload finishes on the main
  // thread. One download at a time.
  void OnDownloadNow();
  // The end of a download: `data` is the page, or null after a failure. A page replaces
  // "obs_codes.txt" whole; a failure leaves the old file.
  void HandleDownload(const char* data, int length, int statusCode);
  // Counts the entries of "obs_codes.txt" and tells the user.
  void VerifyDownload();
  void OnCopyToFindOrb();
  // Stores the address and closes; false, the window left open, when the field is empty or the
  // settings file cannot be written.
  bool OnOK();
  void OnCancel();

  bool IsDownloadInProgress() const { return m_bDownloadInProgress; }
  const CObsCodes& GetObsCodes() const { return *m_pObsCodes; }

 private:
  ObsCodesView* m_pView = nullptr;
  std::unique_ptr<CObsCodes> m_pObsCodes;
  bool m_bDownloadInProgress = false;
  // Download replies check it on the main thread: none reaches a destroyed object.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
