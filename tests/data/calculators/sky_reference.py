#!/usr/bin/env python3
"""Horizon coordinates and separations with astropy, offline (no IERS download).
"altaz RA DEC LAT LON ISO" prints the altitude and azimuth (north through east, degrees, no
refraction) of a position given as of date (TETE) for a site at sea level; "sep RA1 DEC1 RA2 DEC2"
prints the separation in arcseconds; "secz ALT" prints the secant of the zenith distance."""
import sys
import warnings

warnings.simplefilter("ignore")

from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "warn"

import astropy.units as u  # noqa: E402
from astropy.coordinates import TETE, AltAz, EarthLocation, SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402

args = sys.argv[1:]
i = 0
while i < len(args):
    kind = args[i]
    if kind == "altaz":
        ra, dec, lat, lon = (float(v) for v in args[i + 1:i + 5])
        when = Time(args[i + 5], scale="utc")
        site = EarthLocation(lat=lat * u.deg, lon=lon * u.deg, height=0 * u.m)
        position = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, frame=TETE(obstime=when))
        horizon = position.transform_to(AltAz(obstime=when, location=site, pressure=0 * u.hPa))
        print(f"{horizon.alt.deg:.8f} {horizon.az.deg:.8f}")
        i += 6
    elif kind == "sep":
        ra1, dec1, ra2, dec2 = (float(v) for v in args[i + 1:i + 5])
        a = SkyCoord(ra=ra1 * u.deg, dec=dec1 * u.deg)
        b = SkyCoord(ra=ra2 * u.deg, dec=dec2 * u.deg)
        print(f"{a.separation(b).arcsec:.8f}")
        i += 5
    elif kind == "secz":
        alt = float(args[i + 1])
        site = EarthLocation(lat=0 * u.deg, lon=0 * u.deg)
        frame = AltAz(obstime=Time("2024-01-01T00:00:00", scale="utc"), location=site)
        print(f"{SkyCoord(alt=alt * u.deg, az=0 * u.deg, frame=frame).secz:.10f}")
        i += 2
    else:
        sys.exit(f"unknown request {kind}")
