// The JPL Horizons window's host over the controller.
#include "controller/orbits/jpl_interface_host.h"

#include <cstdlib>

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "image/line_ephemeris.h"

// Answers the JPL Horizons window from the state behind g_pAppCore, which is looked up anew on
// each call that needs it. Without a controller the queries give false or an empty list and the
// actions do nothing. The observer record is filled only when an observatory is defined, so a
// caller must test the result before reading it. A downloaded reply goes back by its path to the
// image manager, which generates the ephemeris from it.
bool AppCoreJplHost::GetObserver(JPL_JOB_OBSERVER* observer) {
  if (!g_pAppCore) return false;
  bool defined = false;
  const OBSERVATORY_INFO info = g_pAppCore->GetObservatoryCopy(&defined);
  if (!defined) return false;
  observer->profileName = info.name;
  observer->latitude = info.state_lat_north ? -info.latitude : info.latitude;
  observer->longitude = info.state_lon_east ? -info.longitude : info.longitude;
  observer->heightMeters = info.height_in_meters;
  return true;
}

std::vector<double> AppCoreJplHost::GetImageTimes() {
  const CImageManagerDlg* images = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  return images ? images->GetEntryMidExposureTimes() : std::vector<double>{};
}

void AppCoreJplHost::AttachEphemeris(const std::string& replyPath) {
  if (CImageManagerDlg* images = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    images->GenerateEphemeris(replyPath, EPH_SOURCE_JPL);
  }
}

std::string AppCoreJplHost::GetHorizonsHost() {
  const char* host = std::getenv("NORVEX_HORIZONS_HOST");
  // A variable that is set but empty counts as unset, so the host name is never blank.
  return host && *host ? host : "ssd.jpl.nasa.gov";
}

void AppCoreJplHost::ShowJplWindow(const char* name, bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name, show);
}
