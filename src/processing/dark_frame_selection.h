// Choosing the dark frame of a light frame from a folder of darks.
#pragma once

#include <string>

// The FITS file ("fit", "fits", "fts", any case) of the folder (no sub-folders) of the light's
// width and height whose exposure is nearest the light's, and among those whose sensor temperature
// (CCD-TEMP, else SET-TEMP; 999 degrees away without either) is nearest the light's. Files whose
// exposure cannot be read are not candidates. False when there is none.
bool SelectDarkFrame(const std::string& folder, int width, int height, double exposure, double temperature,
                     std::string* path);
