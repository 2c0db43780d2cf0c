// The viewer's loading of the known objects of its field.
#include "core/message_box.h"
#include "image/img_data.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"
#include "viewer/img_viewer_dlg.h"

namespace {

constexpr const char* kKnownObjectsWindow = "WndKnownObjects";

}  // namespace

// Sends a failure to one of two places: an active listing is failed with its own wording and no
// message box appears; otherwise the user sees the message.
void CImgViewerDlg::KnownObjectsFailure(const char* message, const char* listingReason) {
  if (m_pHost->IsImgKnownObjListingActive()) {
    m_pHost->FailImgKnownObjListing(listingReason);
    return;
  }
  MessageBox("Error", message, MessageBoxStyle::kCritical);
}

// Checks settings, image, store and plate solution in turn. Loaded elements open the window at
// once; an empty store starts a load, whose outcome OnElementsLoaded handles.
bool CImgViewerDlg::LoadKnownObjects() {
  SETTINGS_ORBITAL_ELEMENTS settings;
  if (!LoadOrbitalElementsSettings(settings)) {
    KnownObjectsFailure("Please configure settings\r\nMain Menu->Settings->Known Objects",
                        "The known-object settings are missing (Settings > Known Objects).");
    return false;
  }
  CImgData* first = FirstImage();
  MPCORB* store = m_pHost->GetElementStore();
  if (first == nullptr || store == nullptr) {
    // Without an active listing this case stays silent, unlike the other failures.
    if (m_pHost->IsImgKnownObjListingActive()) m_pHost->FailImgKnownObjListing("No image is loaded.");
    return false;
  }
  if (!first->HasWCS()) {
    KnownObjectsFailure("The first image must be plate solved", "The first image must be plate solved.");
    return false;
  }
  // The owner is set before a load can begin.
  store->SetOwnerWnd(this);
  if (store->CountElements(-1) == 0) return store->BeginLoad(false);
  // A fresh window computes the places anew.
  m_pHost->ShowCatalogWindow(kKnownObjectsWindow, false);
  m_pHost->ShowCatalogWindow(kKnownObjectsWindow, true);
  return true;
}

// Acts only for an active listing; otherwise nothing is loaded.
void CImgViewerDlg::AutoLoadKnownObjects() {
  if (m_pHost->IsImgKnownObjListingActive()) LoadKnownObjects();
}

// Finishes a load: success closes and reopens the window as LoadKnownObjects does, failure and
// abort go through KnownObjectsFailure, and other codes are ignored.
void CImgViewerDlg::OnElementsLoaded(int64_t code) {
  switch (code) {
    case kMpcorbFileNotOpened:
      KnownObjectsFailure("Unable to read known object file.\r\nVerify correct path in Settings->Known Objects",
                          "Unable to read the known-object file (Settings > Known Objects).");
      break;
    case kMpcorbLoadAborted:
      KnownObjectsFailure("Load process aborted by user", "The element load was aborted.");
      break;
    case kMpcorbLoadFinished:
      m_pHost->ShowCatalogWindow(kKnownObjectsWindow, false);
      m_pHost->ShowCatalogWindow(kKnownObjectsWindow, true);
      break;
    default:
      break;
  }
}
