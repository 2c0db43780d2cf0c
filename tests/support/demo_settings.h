// The settings of an unattended run over the bundled sample, written into the application-data
// folder with the program's own writers: star-catalogue settings for a local Gaia EDR3 tree and an
// active observatory profile for the report files. Shared by the demo's settings tool and the
// tests that run the program over the sample.
#pragma once

#include <string>

namespace testsupport {

// Writes both into GetAppDataDir(); false, with the reason in *error, when one could not be written.
bool WriteDemoSettings(const std::string& catalogFolder, std::string* error);

// The text of the sample's override file ("samples/override.txt"). Under the sanitizers the
// search's loops run unvectorised and checked, many times slower: there the text limits the search
// to the speeds around the sample's two movers (3 and 4.2 arcsec/min) instead of the whole grid.
std::string SampleOverrideText();

}  // namespace testsupport
