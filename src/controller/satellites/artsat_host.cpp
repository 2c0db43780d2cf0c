// The satellite queries' host over the controller.
#include "controller/satellites/artsat_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "orbits/findorb_client_host.h"
#include "image/img_data.h"
#include "platform/main_thread.h"

// Gives satellite queries the observatory state, the image mid-times and a field centre, and owns
// the one host instance they share. The results window registers its centre through the free
// setter, and the query side reaches the same object through AppArtSatHost.
bool AppCoreArtSatHost::HasObservatory() {
  bool defined = false;
  if (g_pAppCore != nullptr) g_pAppCore->GetObservatory(&defined);
  return defined;
}

std::vector<double> AppCoreArtSatHost::LoadedImageMidTimes() { return MakeFindOrbClientHost()->ImageMidTimes(); }

bool AppCoreArtSatHost::MatchFieldCentre(double* ra, double* dec) {
  bool found = false;
  // The results window belongs to the main thread; queries run on workers.
  platform::RunOnMainSync([&] {
    // Capturing by reference is sound because the call waits for the main thread to finish.
    if (m_fastTrackerCentre) found = m_fastTrackerCentre(ra, dec);
  });
  // The registered centre goes first; image 0 is the fallback, and with no images the result is
  // false.
  if (found) return true;
  const CImgData* first = g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
  return first != nullptr && first->GetCenterRaDec(ra, dec);
}

void AppCoreArtSatHost::SetFastTrackerFieldCentre(FieldCentre centre) { m_fastTrackerCentre = std::move(centre); }

namespace {
AppCoreArtSatHost& TheArtSatHost() {
  static AppCoreArtSatHost host;
  return host;
}
}  // namespace

ArtSatHost& AppArtSatHost() { return TheArtSatHost(); }

void SetArtSatFastTrackerFieldCentre(std::function<bool(double* ra, double* dec)> centre) {
  TheArtSatHost().SetFastTrackerFieldCentre(std::move(centre));
}
