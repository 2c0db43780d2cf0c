/*
 * Creates each concrete host where its full definition is included and returns it as its
 * interface, so callers need no other folder's host header.
 */
#include "controller/app_core/shared_hosts.h"

#include "controller/orbits/findorb_client_host.h"
#include "controller/orbits/obs_codes_host.h"
#include "controller/reports/repository_view_host.h"
#include "controller/processing/larson_sekanina_host.h"
#include "controller/reports/report_host.h"
#include "controller/review/track_navigator_host.h"
#include "controller/review/verify_track_host.h"
#include "controller/viewer/viewer_host.h"

// The returned pointer deletes the host through ReportHost, so that interface needs a virtual
// destructor, and code that destroys the pointer needs its full definition, not just the forward
// declaration; the factories below work alike.
std::unique_ptr<ReportHost> MakeReportHost(CAppCore& core) { return std::make_unique<AppCoreReportHost>(core); }
std::unique_ptr<TrackNavigatorHost> MakeTrackNavigatorHost() { return std::make_unique<AppCoreTrackNavigatorHost>(); }
std::unique_ptr<VerifyTrackHost> MakeVerifyTrackHost() { return std::make_unique<AppCoreVerifyTrackHost>(); }
std::unique_ptr<ViewerHost> MakeViewerHost() { return std::make_unique<AppCoreViewerHost>(); }
std::unique_ptr<ObsCodesWindowHost> MakeObsCodesWindowHost() { return std::make_unique<AppCoreObsCodesHost>(); }
std::unique_ptr<FindOrbClientHost> MakeFindOrbClientHost() { return std::make_unique<AppCoreFindOrbHost>(); }
// The controller is forwarded by reference: the returned pointer owns the host, not the
// controller.
std::unique_ptr<LarsonSekaninaHost> MakeLarsonSekaninaHost(CAppCore& core) {
  return std::make_unique<AppCoreLarsonSekaninaHost>(core);
}
std::unique_ptr<RepositoryViewHost> MakeRepositoryViewHost() { return std::make_unique<AppCoreRepositoryViewHost>(); }
