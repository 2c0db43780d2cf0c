// What the multi-range graph window asks of the program: the TLE store that its context menu sends
// a point's TLE to. The controller implements it.
#pragma once

#include "satellites/tle_store_lookup.h"

class GraphMultiRangeHost : public TLEStoreLookup {};
