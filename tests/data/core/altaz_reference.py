#!/usr/bin/env python3
"""Altitude and azimuth (north through east) of ra dec (degrees, ICRS) for a site at lat lon
(degrees, north and east positive) and height (m) at an ISO UTC time, without refraction.
Prints "alt az" in degrees. Works offline: no IERS download is attempted."""
import sys
import warnings

warnings.simplefilter("ignore")

from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "warn"

import astropy.units as u  # noqa: E402
from astropy.coordinates import AltAz, EarthLocation, SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402

ra, dec, lat, lon, height = (float(v) for v in sys.argv[1:6])
when = Time(sys.argv[6], scale="utc")
site = EarthLocation(lat=lat * u.deg, lon=lon * u.deg, height=height * u.m)
horizon = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, frame="icrs").transform_to(AltAz(obstime=when, location=site))
print(f"{horizon.alt.deg:.6f} {horizon.az.deg:.6f}")
