// Stores report parameters a user has entered in place of the placeholder people, for tests of
// reports that would otherwise be asked about them first.
#pragma once

namespace testsupport {

// "J. Smith" as measurer, observer and submitter and "smith@example.org" as contact; false when
// not saved. The controller reads them on its next ReloadReportParameters.
bool StoreOwnReportParameters();

}  // namespace testsupport
