// The question asked before a report the user writes or sends while the report parameters still
// hold the placeholder people: the report would otherwise go out under "A. N. Observer".
#pragma once

#include <string>

#include "reports/obs_persons_involved.h"

class ReportParametersHost;

// Whether the record still names the placeholder person or address anywhere a report header reads.
bool HasPlaceholderReportParameters(const OBS_PERSONS_INVOLVED& record);

// True when the report may go on. With placeholders and a user to answer, asks whether to open
// the report parameters first; "Yes" opens them and returns false, "No" returns true. Unattended
// runs are never asked.
bool ConfirmReportParameters(ReportParametersHost& host);

// Before a report text already made is saved or sent: the question above while the parameters
// are the placeholders. Once they are not, a text that still names the placeholder people (made
// before the user entered their own) goes on only when the user says so.
bool ConfirmReportTextPeople(ReportParametersHost& host, const std::string& text);
