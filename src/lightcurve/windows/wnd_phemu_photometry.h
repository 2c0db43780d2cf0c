// WndPhemuPhotometry, the mutual-event photometry window: the target, reference and sky region
// taken from the image viewer, the folder option with its memory limit, the search radius, the
// run button and the CSV export. Its logic is CPhemuPhotometryDlg.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/phemu_photometry_dlg.h"
#include "lightcurve/phemu_photometry_host.h"

// Owns the photometry form's widgets, its host and its logic, and implements PhemuPhotometryView
// so that the logic can update the form without knowing Qt widgets. Clicks travel to the logic and
// results come back as view calls. The accessors only expose the widgets and can return null
// before the window is loaded or after Qt has deleted them.
class WndPhemuPhotometry : public MyWindowController, public PhemuPhotometryView {
  Q_OBJECT

 public:
  WndPhemuPhotometry(std::string windowNibName, std::unique_ptr<PhemuPhotometryHost> host);
  ~WndPhemuPhotometry() override;

  CPhemuPhotometryDlg* getDlgPhemuPhotometry() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QPushButton* btnApplyTarget() const { return m_btnApplyTarget; }
  QPushButton* btnGotoTarget() const { return m_btnGotoTarget; }
  QPushButton* btnApplyReference() const { return m_btnApplyReference; }
  QPushButton* btnGotoReference() const { return m_btnGotoReference; }
  QLabel* txtSkyBkgnd() const { return m_txtSkyBkgnd; }
  QPushButton* btnUpdateSkyBkgnd() const { return m_btnUpdateSkyBkgnd; }
  QCheckBox* chkProcAll() const { return m_chkProcAll; }
  QLineEdit* txtMaxSize() const { return m_txtMaxSize; }
  QLineEdit* txtSchRadius() const { return m_txtSchRadius; }
  QPushButton* btnUpdateApertures() const { return m_btnUpdateApertures; }
  QPushButton* btnGenMeasurements() const { return m_btnGenMeasurements; }
  QPushButton* btnExportCSV() const { return m_btnExportCSV; }

  // PhemuPhotometryView.
  void SetGotoTarget(const char* title, bool enabled) override;
  void SetGotoReference(const char* title, bool enabled) override;
  void SetSkyText(const char* text) override;
  // Fills the folder option, size limit and search radius from the settings; nothing is written
  // back to the structure.
  void ShowSettings(const SETTINGS_PHEMU_PHOTOMETRY& settings) override;
  void EnableMaxSize(bool enable) override;
  // Returns the text as typed, possibly empty or not a number, so the caller has to parse and
  // check it.
  std::string GetMaxSizeText() override;
  std::string GetSearchRadiusText() override;
  // targetSet and referenceSet matter only when running is false; during a run both goto buttons
  // are disabled whatever they say.
  void SetRunning(bool running, bool targetSet, bool referenceSet) override;
  // proposedName prefills the save panel, which is limited to the csv extension.
  std::optional<std::string> ChooseCsvPath(const std::string& proposedName) override;
  void OpenFileInTextEdit(const std::string& path) override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PhemuPhotometryHost> m_pHost;  // outlives m_pDlg
  // Exists from windowDidLoad until doClose; handlers test it before each call.
  std::unique_ptr<CPhemuPhotometryDlg> m_pDlg;
  // The window is the widgets' Qt parent and deletes them; these pointers only observe and turn
  // null then.
  QPointer<QPushButton> m_btnApplyTarget, m_btnGotoTarget, m_btnApplyReference, m_btnGotoReference;
  QPointer<QLabel> m_txtSkyBkgnd;
  QPointer<QPushButton> m_btnUpdateSkyBkgnd, m_btnUpdateApertures, m_btnGenMeasurements, m_btnExportCSV;
  QPointer<QCheckBox> m_chkProcAll;
  QPointer<QLineEdit> m_txtMaxSize, m_txtSchRadius;
};
