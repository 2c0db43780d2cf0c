#pragma once
#include "controller/viewer/viewer_host.h"
