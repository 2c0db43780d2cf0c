// The object's label for the titles of light-curve plots, from the metadata of the plotted sets.
#pragma once

#include <string>

#include "lightcurve/photometry_param.h"
#include "lightcurve/photometry_set.h"

// From the first included set whose metadata names the object: "number name" for a numbered
// object with a name that is not a provisional designation, "(number)" for other numbered ones,
// else the name, else the MPC designation. False, with an empty label, when no set names it.
bool GetObjectLabel(const PhotometrySetList& sets, const PHOTOMETRY_PARAM& param, std::string* label);
