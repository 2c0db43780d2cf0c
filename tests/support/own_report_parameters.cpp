// The user's own report parameters for tests.
#include "support/own_report_parameters.h"

#include <cstdio>

#include "reports/obs_persons_involved.h"

namespace testsupport {

// InitReportParameters runs first, so the fields not set here keep the values it gives them. Each
// snprintf is bounded by its field's size, and the result of the write is passed on unchanged.
bool StoreOwnReportParameters() {
  OBS_PERSONS_INVOLVED persons;
  InitReportParameters(persons);
  std::snprintf(persons.measurers, sizeof persons.measurers, "%s", "J. Smith");
  std::snprintf(persons.observers, sizeof persons.observers, "%s", "J. Smith");
  std::snprintf(persons.submitter, sizeof persons.submitter, "%s", "J. Smith");
  std::snprintf(persons.email_alcdef, sizeof persons.email_alcdef, "%s", "smith@example.org");
  return WriteReportParameters(persons);
}

}  // namespace testsupport
