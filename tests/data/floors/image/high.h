// An image header that names the controller and includes a window header.
#pragma once
#include "core/low.h"
#include "core/windows/frame.h"
class Holder { CAppCore* core; };
