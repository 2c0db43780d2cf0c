// The question asked before a report the user writes while the report parameters still hold the
// placeholder people: the report would otherwise go out under "A. N. Observer".
#pragma once

#include "reports/obs_persons_involved.h"

class ReportHost;

// Whether the record still names the placeholder person or address anywhere a report header reads.
bool HasPlaceholderReportParameters(const OBS_PERSONS_INVOLVED& record);

// True when the report may go on. With placeholders and a user to answer, asks whether to open
// the report parameters first; "Yes" opens them and returns false, "No" returns true. Unattended
// runs are never asked.
bool ConfirmReportParameters(ReportHost& host);
