// The comet Afrho calculator window.
#include "calculators/windows/wnd_calc_comet.h"

#include <QLineEdit>
#include <QPushButton>
#include <utility>

WndCalcComet::WndCalcComet(std::string windowNibName, std::unique_ptr<CalcCometHost> host)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_comet"), m_pHost(std::move(host)) {}

std::unique_ptr<CCalcDlg> WndCalcComet::BuildForm() {
  using D = CCalcCometDlg;
  AddField(D::kSunMag, "Sun magnitude", 0);
  AddField(D::kCometMag, "Comet magnitude (in aperture)", 1);
  QLineEdit* scale = AddField(D::kPlateScale, "Plate scale (arcsec/pixel)", 2);
  QLineEdit* radius = AddField(D::kRadius, "Coma radius (pixels)", 3);
  // Never read: the aperture always follows from radius and plate scale.
  AddField(D::kAperture, "Aperture (arcsec)", 4, 0, true);
  AddField(D::kDelta, "Comet-Earth (AU)", 5);
  AddField(D::kR, "Comet-Sun (AU)", 6);
  AddField(D::kPhase, "Phase (degrees)", 7);
  AddField(D::kRho, "\u03c1 (km)", 0, 1, true);
  AddField(D::kAfrho, "Af\u03c1 (cm)", 1, 1, true);
  AddField(D::kAfrho10k, "Af\u03c1 at 10,000 km (cm)", 2, 1, true);
  AddCheckBox(D::kShowOverlay, "Show on the image viewer", 3, 1, [this] { getDlgCalcComet()->OnChkShowOverlay(); });
  AddButton("Update", 4, 1, [this] { getDlgCalcComet()->OnUpdate(); });
  AddButton("Defaults", 5, 1, [this] { getDlgCalcComet()->OnDefaults(); });
  AddButton("Cancel", 6, 1, [this] { getDlgCalcComet()->OnCancel(); });
  AddButton("OK", 7, 1, [this] { getDlgCalcComet()->OnOK(); });
  for (QLineEdit* edit : {scale, radius}) {
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (CCalcCometDlg* dlg = getDlgCalcComet()) dlg->OnRadiusOrScaleChanged();
    });
  }
  return std::make_unique<D>(this, m_pHost.get());
}

void WndCalcComet::InitForm() {
  getDlgCalcComet()->InitDialog();
  if (QPushButton* update = button("Update")) {
    update->setDefault(true);
    update->setFocus();
  }
}

void WndCalcComet::doClose() {
  WndCalcForm::doClose();
  if (m_pHost) m_pHost->RefreshImgViewer();
}
