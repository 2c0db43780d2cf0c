// A core header that reaches a floor above it.
#pragma once
#include "image/high.h"
