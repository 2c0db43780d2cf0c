// Shared pieces of the report tests: observation entries built field by field, a report setup of
// fixed values, and a controller with an active observatory profile and star-catalogue settings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/reports/report_host.h"
#include "core/command_line_args.h"
#include "core/file_utils.h"
#include "core/observatory_list.h"
#include "core/time_utils.h"
#include "core/user_notices.h"
#include "orbits/residual_line.h"
#include "platform/main_thread.h"
#include "reports/observation_entry.h"
#include "reports/report_setup.h"
#include "reports/report_sources.h"
#include "support/scoped_app_data.h"

namespace reporttest {

// UNIX seconds of a UTC moment on 2024-03-05.
inline double March5(int hour, int minute, int second) {
  return static_cast<double>(MakeUnixTime(2024, 3, 5, hour, minute, second));
}

// One single-frame observation at time t (mid-exposure times, exposure 30 s) with a position in
// both forms, a magnitude in V and astrometric rms values.
inline OBSERVATION_ENTRY Entry(const char* trkSub, double t, double mag) {
  OBSERVATION_ENTRY e;
  std::memset(&e, 0, sizeof e);
  CopyTextBounded(e.trkSub, trkSub, sizeof e.trkSub);
  CopyTextBounded(e.raText, "10 20 30.12", sizeof e.raText);
  CopyTextBounded(e.decText, "+05 06 07.8", sizeof e.decText);
  e.motionX0 = e.motionY0 = e.motionX1 = e.motionY1 = kNoMotion;
  e.exposureFirst = e.exposureLast = 30.0;
  e.ra = 155.1255;
  e.dec = 5.10216667;
  e.mag = mag;
  e.rmsRA = 0.25;
  e.rmsDec = 0.3;
  e.rmsFit = 0.12;
  e.rmsMag = 0.08;
  e.flux = 5000;
  e.snr = 20;
  e.timeFirst = e.timeLast = t;
  e.photAp = 4.5;
  e.astrometryCount = 1;
  e.bandCode = 101;     // V
  e.filterBandCode = -1;
  e.catalogCode = 103;  // Gaia DR2
  return e;
}

// A profile with code K12 at 10.5 W, 45.25 N, 123.7 m, a 0.35-m f/2.2 reflector with a CCD, time
// stamps at mid-exposure and the standard precisions.
inline OBSERVATORY_INFO Observatory() {
  OBSERVATORY_INFO o;
  InitObservatoryInfo(o);
  CopyTextBounded(o.mpc_code, "K12", sizeof o.mpc_code);
  CopyTextBounded(o.name, "Hilltop Station", sizeof o.name);
  CopyTextBounded(o.telescope_design, "reflector", sizeof o.telescope_design);
  CopyTextBounded(o.telescope_focal_ratio, "f/2.2", sizeof o.telescope_focal_ratio);
  CopyTextBounded(o.label, "hilltop", sizeof o.label);
  o.telescope_aperture = 0.35;
  o.longitude = 10.5;
  o.state_lon_east = 1;
  o.latitude = 45.25;
  o.state_lat_north = 0;
  o.height_in_meters = 123.7;
  o.date_obs_reference = 1;
  o.camera_type = OBS_CAMERA_CCD;
  return o;
}

// A setup of fixed values: the profile above, the people of the report parameters and the
// writing time 2024-03-06 07:08:09.
inline REPORT_SETUP Setup() {
  REPORT_SETUP s;
  s.observatory = Observatory();
  s.timeRule = MidExposureRuleOf(s.observatory, s.observatory.date_obs_reference);
  InitReportParameters(s.parameters);
  CopyTextBounded(s.parameters.submitter, "Anna Longname-Observer", sizeof s.parameters.submitter);
  CopyTextBounded(s.parameters.measurers, "Bert Second-Observer", sizeof s.parameters.measurers);
  CopyTextBounded(s.parameters.observers, "Anna Longname-Observer, Bert Second-Observer",
                  sizeof s.parameters.observers);
  s.observerNames = s.parameters.observers;
  s.currentCatalogName = "UCAC4";
  s.localTime.tm_year = 2024 - 1900;
  s.localTime.tm_mon = 2;
  s.localTime.tm_mday = 6;
  s.localTime.tm_hour = 7;
  s.localTime.tm_min = 8;
  s.localTime.tm_sec = 9;
  return s;
}

// A residual record of the orbit program at `time` (whole seconds) from `station`, its date text
// "T<time>", a fixed position and the two residuals (arcseconds).
inline FINDORB_RESIDUAL_LINE ResidualAt(int64_t time, const char* station, double raResidual, double decResidual) {
  FINDORB_RESIDUAL_LINE r{};
  r.time = time;
  std::snprintf(r.station, sizeof r.station, "%s", station);
  std::snprintf(r.date_text, sizeof r.date_text, "T%lld", static_cast<long long>(time));
  std::snprintf(r.ra, sizeof r.ra, "10 20 30.1");
  std::snprintf(r.dec, sizeof r.dec, "+05 06 07");
  r.ra_residual = raResidual;
  r.dec_residual = decResidual;
  return r;
}

inline ObservationList ListOf(std::initializer_list<OBSERVATION_ENTRY> entries) {
  ObservationList list;
  for (const auto& e : entries) list.emplace_back(NewObservationCopy(e));
  return list;
}

// An entry's address as the parameter of a list message.
inline int64_t Param(const OBSERVATION_ENTRY& e) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)); }

// A controller in a fresh application-data folder with star-catalogue settings (Gaia DR2) and,
// unless told otherwise, the profile above as the active one.
class ControllerEnvironment {
 public:
  explicit ControllerEnvironment(bool withProfile = true, bool withCatalog = true) {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
    if (withProfile) SetActiveProfile(Observatory());
    core_ = std::make_unique<CAppCore>();
    core_->OnAppLoaded();
    reportHost_ = std::make_unique<AppCoreReportHost>(*core_);
    if (withCatalog) {
      SetReportCatalogSource([](REPORT_CATALOG_SETTINGS& s) {
        s.catalogCode = 103;
        s.defaultCodes = {108, 101, 103};
        return true;
      });
    }
  }
  ~ControllerEnvironment() {
    SetReportCatalogSource(nullptr);
    SetDatasetRunSource(nullptr);
    SetDatasetDoneValueReader(nullptr);
    SetFirstImageHeaderReader(nullptr);
    SetReportWindowOpener(nullptr);
    SetAutoRunLogWriter(nullptr);
    reportHost_.reset();
    core_.reset();
    SetProcessArguments(std::vector<std::string>{});
  }
  ControllerEnvironment(const ControllerEnvironment&) = delete;
  ControllerEnvironment& operator=(const ControllerEnvironment&) = delete;

  // Writes the profile list with info as its one, active profile and has the controller re-read it.
  void SetActiveProfile(const OBSERVATORY_INFO& info) {
    SETTINGS_OBSERVATORY list;
    OBSERVATORY_INFO* added = AddObservatoryToList(list, info);
    list.active_observatory = added->unique_id;
    SaveObservatoryList(list);
    if (core_) core_->ReloadObservatory();
  }
  CAppCore& core() { return *core_; }
  // The controller's report host, as the program hands it to the observation list.
  ReportHost* reportHost() { return reportHost_.get(); }
  const testsupport::ScopedAppData& appData() const { return appData_; }

 private:
  testsupport::ScopedAppData appData_;
  std::unique_ptr<CAppCore> core_;
  std::unique_ptr<AppCoreReportHost> reportHost_;
};

}  // namespace reporttest
