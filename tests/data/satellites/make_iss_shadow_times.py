#!/usr/bin/python3
"""Earth-shadow entries and exits of the ISS over the day after the epoch of its element set in
../shared/data/tle/ISS_25544_2020-11-07.tle, for tests/satellites/realdata/tle_files_test.cpp.

Positions from the Debian package python3-sgp4 (WGS-72, TEME). The Sun from ERFA's Earth
ephemeris (epv00), taken to the true equator of date (pnm80) and to TEME's mean equinox (equation
of the equinoxes). In shadow: behind the Earth within the cylinder of radius 6378.137 km around
the Earth-Sun line. Times are UTC Julian dates, found to a millisecond.

Usage: make_iss_shadow_times.py <shared data folder> > iss_shadow_2020-11-07.txt
"""
import sys

import erfa
import numpy as np
from sgp4.api import WGS72, Satrec

RADIUS_KM = 6378.137
AU_KM = 149597870.7
TT_MINUS_UTC = 69.184 / 86400.0


def sun_teme(day, fraction):
    tt = fraction + TT_MINUS_UTC
    pvh, _ = erfa.epv00(day, tt)
    sun = -np.asarray(pvh['p']) * AU_KM
    sun = erfa.pnm80(day, tt) @ sun
    return erfa.rz(erfa.eqeq94(day, tt), np.eye(3)) @ sun


def in_shadow(sat, day, fraction):
    error, r, _ = sat.sgp4(day, fraction)
    assert error == 0
    r = np.asarray(r)
    s = sun_teme(day, fraction)
    u = s / np.linalg.norm(s)
    along = r @ u
    if along >= 0.0:
        return False
    return np.sum((r - along * u) ** 2) < RADIUS_KM ** 2


def main():
    path = sys.argv[1] + '/tle/ISS_25544_2020-11-07.tle'
    lines = [line.rstrip('\r\n') for line in open(path)]
    sat = Satrec.twoline2rv(lines[1], lines[2], WGS72)
    day = sat.jdsatepoch
    start = sat.jdsatepochF
    step = 10.0 / 86400.0
    previous = in_shadow(sat, day, start)
    fraction = start
    while fraction < start + 1.0:
        following = in_shadow(sat, day, fraction + step)
        if following != previous:
            low, high = fraction, fraction + step
            while (high - low) * 86400.0 > 1e-3:
                middle = 0.5 * (low + high)
                if in_shadow(sat, day, middle) == previous:
                    low = middle
                else:
                    high = middle
            print('%s %.9f' % ('entry' if following else 'exit', day + 0.5 * (low + high)))
            previous = following
        fraction += step


main()
