// WndAAVSOExport, the AAVSO export window: observer code, star identifier, chart and filter
// choices, airmass site and target, JD or HJD, notes, and the two exports.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/aavso_export_dlg.h"
#include "lightcurve/lightcurve_forms_host.h"

// Puts the export form on screen and serves as the view its export logic talks to. The window owns
// the host and the logic, while the settings and texts being edited live in the logic. The
// controls and the logic come into being in windowDidLoad, and doClose drops the logic again. The
// control accessors therefore call window() before they read their pointer, and RefreshControls
// does nothing while there is no logic.
class WndAAVSOExport : public MyWindowController, public AavsoExportView {
  Q_OBJECT

 public:
  // Takes over the host; the controls are not built yet at this point.
  WndAAVSOExport(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host);
  ~WndAAVSOExport() override;

  // Null before the window has loaded and again after doClose.
  CAAVSOExportDlg* getDlgAAVSOExport() const { return m_pDlg.get(); }
  // Wraps the current logic pointer without owning it, so the reference must not be kept beyond
  // doClose.
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // window() is called for its effect and its result dropped; the member is read only afterwards,
  // since buildControls is what sets it. The accessors below follow the same order.
  QLineEdit* txtObsCode() { window(); return m_txtObsCode; }
  QLineEdit* txtStarIdent() { window(); return m_txtStarIdent; }
  QRadioButton* chkChartAuto() { window(); return m_chkChartAuto; }
  QRadioButton* chkChartOverride() { window(); return m_chkChartOverride; }
  QLineEdit* txtChartIdent() { window(); return m_txtChartIdent; }
  QRadioButton* chkFilterAuto() { window(); return m_chkFilterAuto; }
  QRadioButton* chkFilterOverride() { window(); return m_chkFilterOverride; }
  QLineEdit* txtFilter() { window(); return m_txtFilter; }
  QCheckBox* chkAirmass() { window(); return m_chkAirmass; }
  QLineEdit* txtLon() { window(); return m_txtLon; }
  QLineEdit* txtLat() { window(); return m_txtLat; }
  QRadioButton* chkEast() { window(); return m_chkEast; }
  QRadioButton* chkWest() { window(); return m_chkWest; }
  QRadioButton* chkNorth() { window(); return m_chkNorth; }
  QRadioButton* chkSouth() { window(); return m_chkSouth; }
  QLineEdit* txtRA() { window(); return m_txtRA; }
  QLineEdit* txtDec() { window(); return m_txtDec; }
  QRadioButton* chkJD() { window(); return m_chkJD; }
  QRadioButton* chkHJD() { window(); return m_chkHJD; }
  QCheckBox* chkCustomNotes() { window(); return m_chkCustomNotes; }
  QCheckBox* chkNonNotes() { window(); return m_chkNonNotes; }
  QCheckBox* chkNonRegular() { window(); return m_chkNonRegular; }
  MyTextView* txtNotes() { window(); return m_txtNotes; }
  QPushButton* btnExport() { window(); return m_btnExport; }
  QPushButton* btnExportTransformations() { window(); return m_btnExportTransformations; }
  QPushButton* btnClose() { window(); return m_btnClose; }

  // Texts, states and enabled states of the controls from the settings.
  void RefreshControls();
  // This and OpenInTextEditor override the view interface through which the logic reaches the
  // desktop.
  std::optional<std::string> ChooseSaveTextFile() override;
  void OpenInTextEditor(const std::string& path) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  // Needs a live m_pDlg.
  void pullTexts();

  // Declared before m_pDlg, so it is destroyed after it: the logic was built on this host, and
  // swapping the two members would end the host first.
  std::unique_ptr<LightcurveFormsHost> m_pHost;
  std::unique_ptr<CAAVSOExportDlg> m_pDlg;
  // QPointer turns null by itself when Qt deletes the widget, which belongs to the window and not
  // to this class.
  QPointer<QLineEdit> m_txtObsCode, m_txtStarIdent, m_txtChartIdent, m_txtFilter, m_txtLon, m_txtLat, m_txtRA,
      m_txtDec;
  QPointer<QRadioButton> m_chkChartAuto, m_chkChartOverride, m_chkFilterAuto, m_chkFilterOverride, m_chkEast,
      m_chkWest, m_chkNorth, m_chkSouth, m_chkJD, m_chkHJD;
  QPointer<QCheckBox> m_chkAirmass, m_chkCustomNotes, m_chkNonNotes, m_chkNonRegular;
  QPointer<MyTextView> m_txtNotes;
  QPointer<QPushButton> m_btnExport, m_btnExportTransformations, m_btnClose;
};
