/*
 * Sums ERFA's two-part date: 1 January 2000 gives 2400000.5 + 51544 = 2451544.5.
 */
#include "support/calendar_jd.h"

#include <erfa.h>
#include <gtest/gtest.h>

namespace testsupport {

double CalendarJD(int year, int month, int day) {
  double jd0 = 0, jd1 = 0;
  EXPECT_EQ(eraCal2jd(year, month, day, &jd0, &jd1), 0);
  return jd0 + jd1;
}

}  // namespace testsupport
