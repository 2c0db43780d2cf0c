// Stores an active observatory profile in the application-data folder, for tests whose work needs
// one (orbit fits, reports).
#pragma once

namespace testsupport {

// A profile named "Mt. Lemmon" with the code "G96", made the active one; false when not saved.
bool StoreActiveObservatoryG96();
// A default profile whose camera has a gain of 1 (the photometry of each streak of a Z.A.Z.O. run
// needs one), made the active one; false when not saved.
bool StoreActiveObservatoryWithGain();

}  // namespace testsupport
