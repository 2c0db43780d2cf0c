// CAppCore::OwnHosts: the hosts of the logic objects the controller owns for its whole life. The
// controller holds them ahead of what they serve, so that each outlives its logic object.
#pragma once

#include <memory>

#include "controller/app_core.h"
#include "controller/automation/auto_run_host.h"
#include "controller/automation/cmd_line_review_host.h"
#include "controller/automation/express_mode_host.h"
#include "controller/compute/compute_host.h"
#include "controller/image/image_list_host.h"
#include "controller/orbits/existing_observations_host.h"
#include "controller/plugin/plugin_manager_host.h"

struct CAppCore::OwnHosts {
  std::unique_ptr<AppCoreImageListHost> imageList;
  std::unique_ptr<AppCoreComputeHost> compute;  // reads the GPU settings
  std::unique_ptr<AppCoreExistingObservationsHost> existingObservations;
  std::unique_ptr<AppCorePluginManagerHost> pluginManager;
  std::unique_ptr<AppCoreAutoRunHost> autoRun;
  std::unique_ptr<AppCoreCmdLineReviewHost> cmdLineReview;
  std::unique_ptr<AppCoreExpressHost> express;  // the host of the controller's own Express logic
};
