// The magnitude offset window's host over the controller.
#include "controller/lightcurve/photo_mag_offset_host.h"

#include "controller/app_core.h"
#include "lightcurve/photometry_dlg.h"

bool AppCorePhotoMagOffsetHost::ApplyMagOffset(double offset) {
  CPhotometryDlg* photometry = g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
  if (photometry == nullptr) return false;
  photometry->SetMagOffset(offset);
  return true;
}
