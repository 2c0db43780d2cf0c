// CApplyTransformsDlg, the logic of the apply-transforms window: the observation text, the
// coefficient source and method controls, File > Add Observations / Save and Apply, and the
// engine's job messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/apply_transforms.h"

// Method pop-up items; the index is the method setting.
inline const std::vector<std::string> kTransformMethodItems = {"AAVSO Method", "Alternate", "Classic", "Automatic"};

// The window's controls as the logic sees them.
class ApplyTransformsView {
 public:
  virtual ~ApplyTransformsView() = default;
  virtual std::string GetObservationText() const = 0;
  virtual void SetObservationText(const std::string& text) = 0;
  // Appends and scrolls to the end.
  virtual void AppendObservationText(const std::string& text) = 0;
  virtual std::string GetPathText() const = 0;
  virtual void SetPathText(const std::string& text) = 0;
  virtual void SetMethodItems(const std::vector<std::string>& items, int selected) = 0;
  // The two source choices, the two output options, and whether the path field and browse
  // button are enabled.
  virtual void ShowControls(bool embedded, bool fromFile, bool appendNotes, bool showOriginal, bool pathEnabled) = 0;
  // Opens a saved file in the user's text editor.
  virtual void OpenFileInTextEdit(const std::string& path) = 0;
};

class CApplyTransformsDlg : public CWnd {
 public:
  // Creates the engine, loads the settings and fills the controls. view and host are not owned.
  CApplyTransformsDlg(ApplyTransformsView* view, ApplyTransformsHost* host);
  ~CApplyTransformsDlg() override;

  // MSG_JOB_FINISHED: 0 the next chart download, 1 the second phase; others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The file's text appended to the view or replacing it; false (with the "Error" box when
  // appending from the menu) when it cannot be read.
  bool LoadObservationsFile(const std::string& path, bool append);
  // File > Save to the chosen path; asks whether to open it.
  void SaveObservations(const std::string& path);
  // Apply > Transformations.
  void Apply();
  bool SaveObservationsToTempFile();
  void RefreshControls();

  void OnChkEmbedded();
  void OnChkFile();
  void OnChkAppend();
  void OnChkShowOriginal();
  void OnPopUpMethod(int index);
  // A path chosen with Browse.
  void SetCoefficientsPath(const std::string& path);

  CApplyTransforms& Engine() { return *m_pEngine; }

 private:
  ApplyTransformsView* m_pView = nullptr;
  ApplyTransformsHost* m_pHost = nullptr;
  std::unique_ptr<CApplyTransforms> m_pEngine;
  SETTINGS_APPLY_TRANSFORMS* m_pSettings = nullptr;  // the engine's record
};
