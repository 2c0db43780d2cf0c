#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "controller/review/navigator_host.h"
#include "controller/viewer/viewer_host.h"
