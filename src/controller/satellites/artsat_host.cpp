// The satellite queries' host over the controller.
#include "controller/satellites/artsat_host.h"

#include "controller/app_core.h"
#include "controller/orbits/findorb_client_host.h"
#include "image/img_data.h"
#include "platform/main_thread.h"

bool AppCoreArtSatHost::HasObservatory() {
  bool defined = false;
  if (g_pAppCore != nullptr) g_pAppCore->GetObservatory(&defined);
  return defined;
}

std::vector<double> AppCoreArtSatHost::LoadedImageMidTimes() { return AppCoreFindOrbHost().ImageMidTimes(); }

bool AppCoreArtSatHost::MatchFieldCentre(double* ra, double* dec) {
  bool found = false;
  // The results window belongs to the main thread; queries run on workers.
  platform::RunOnMainSync([&] {
    if (m_fastTrackerCentre) found = m_fastTrackerCentre(ra, dec);
  });
  if (found) return true;
  const CImgData* first = g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
  return first != nullptr && first->GetCenterRaDec(ra, dec);
}

void AppCoreArtSatHost::SetFastTrackerFieldCentre(FieldCentre centre) { m_fastTrackerCentre = std::move(centre); }

AppCoreArtSatHost& AppArtSatHost() {
  static AppCoreArtSatHost host;
  return host;
}
