#!/usr/bin/env python3
"""For each ISO UTC time "YYYY-MM-DDTHH:MM:SS.sss" given with an object's ra dec (degrees, as of
date: true equator and equinox of that moment), prints one line: the Julian date on the UTC scale
(two parts) and the heliocentric light-travel time in days seen from the geocentre. Works offline:
no IERS download is attempted."""
import sys
import warnings

warnings.simplefilter("ignore")

from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "warn"

import astropy.units as u  # noqa: E402
from astropy.coordinates import TETE, EarthLocation, SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402

geocentre = EarthLocation.from_geocentric(0 * u.m, 0 * u.m, 0 * u.m)
args = sys.argv[1:]
for i in range(0, len(args), 3):
    when = Time(args[i], scale="utc", format="isot")
    target = SkyCoord(ra=float(args[i + 1]) * u.deg, dec=float(args[i + 2]) * u.deg, frame=TETE(obstime=when))
    ltt = when.light_travel_time(target, "heliocentric", location=geocentre)
    print(f"{when.jd1:.1f} {when.jd2:.12f} {ltt.to_value(u.day):.12f}")
