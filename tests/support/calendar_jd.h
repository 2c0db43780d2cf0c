// ERFA's Julian date of 0h on a calendar day, the independent reference of the date tests.
#pragma once

namespace testsupport {

// Fails the current test when ERFA refuses the date.
double CalendarJD(int year, int month, int day);

}  // namespace testsupport
