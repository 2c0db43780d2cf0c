// WndApplyTransforms, the Tools > Apply Transforms window: the observation text, the coefficient
// source (embedded or file with its path and Browse), the two output options, the method pop-up,
// and the menus "File" (Add Observations..., Save) and "Apply" (Transformations).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "transforms/apply_transforms_dlg.h"
#include "ui/my_menu_item.h"

// Declares a window that is three things at once: the controller of its own life cycle, the view
// its logic reads and writes, and the receiver of its menu actions. It owns both the host and the
// logic, and the logic exists only from windowDidLoad to doClose.
class MyMenuBarView;
class MyTextView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class WndApplyTransforms : public MyWindowController, public ApplyTransformsView, public MyMenuReceiver {
  Q_OBJECT

 public:
  // Takes over the host, which the logic later uses through a plain pointer.
  WndApplyTransforms(std::string windowNibName, std::unique_ptr<ApplyTransformsHost> host);
  ~WndApplyTransforms() override;

  // Null before the window has loaded and after doClose, so callers must test it.
  CApplyTransformsDlg* getDlgApplyTransforms() const { return m_pDlgApplyTransforms.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgApplyTransforms.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // ApplyTransformsView.
  std::string GetObservationText() const override;
  void SetObservationText(const std::string& text) override;
  void AppendObservationText(const std::string& text) override;
  std::string GetPathText() const override;
  void SetPathText(const std::string& text) override;
  void SetMethodItems(const std::vector<std::string>& items, int selected) override;
  void ShowControls(bool embedded, bool fromFile, bool appendNotes, bool showOriginal, bool pathEnabled) override;
  void OpenFileInTextEdit(const std::string& path) override;

  // This and the other widget getters return null until windowDidLoad has run.
  MyTextView* txtObservations() const { return m_txtObservations; }
  QCheckBox* chkEmbedded() const { return m_chkEmbedded; }
  QCheckBox* chkFile() const { return m_chkFile; }
  QCheckBox* chkAppendNotes() const { return m_chkAppendNotes; }
  QCheckBox* chkShowOriginal() const { return m_chkShowOriginal; }
  QComboBox* comboMethod() const { return m_comboMethod; }
  QLineEdit* txtPath() const { return m_txtPath; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }

  // These four do nothing once the logic is gone; the first three are reached through
  // performMenuAction, onBrowse through its button.
  void onMenuFileAddObservations();
  void onMenuFileSave();
  void onMenuApplyTransformations();
  void onBrowse();

 protected:
  void windowDidLoad() override;

 private:
  // Declared before the logic so that it is destroyed after it, as the logic holds a pointer to
  // it.
  std::unique_ptr<ApplyTransformsHost> m_pHost;
  std::unique_ptr<CApplyTransformsDlg> m_pDlgApplyTransforms;
  // The widgets are created with the window as parent, and Qt deletes them with it; these pointers
  // own nothing.
  MyTextView* m_txtObservations = nullptr;
  QCheckBox* m_chkEmbedded = nullptr;
  QCheckBox* m_chkFile = nullptr;
  QCheckBox* m_chkAppendNotes = nullptr;
  QCheckBox* m_chkShowOriginal = nullptr;
  QComboBox* m_comboMethod = nullptr;
  QLineEdit* m_txtPath = nullptr;
  QPushButton* m_btnBrowse = nullptr;
  MyMenuBarView* m_menuBar = nullptr;
  // True only while windowDidLoad creates the logic; the control handlers then get null in its
  // place.
  bool m_filling = false;
};
