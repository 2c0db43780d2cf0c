#!/usr/bin/env python3
"""Sexagesimal texts to degrees and back with astropy's Angle. Arguments come in pairs:
"ra HOURS_TEXT" prints the right ascension in degrees, "dec DEGREES_TEXT" the declination in
degrees, "hms DEGREES" the hours, minutes and seconds of a right ascension, "dms DEGREES" the sign,
degrees, minutes and seconds of a declination."""
import sys

import astropy.units as u
from astropy.coordinates import Angle

args = sys.argv[1:]
for i in range(0, len(args), 2):
    kind, value = args[i], args[i + 1]
    if kind == "ra":
        print(f"{Angle(value, unit=u.hourangle).degree:.10f}")
    elif kind == "dec":
        print(f"{Angle(value, unit=u.deg).degree:.10f}")
    elif kind == "hms":
        h, m, s = Angle(float(value), unit=u.deg).wrap_at(360 * u.deg).hms
        print(f"{h:.0f} {m:.0f} {s:.6f}")
    elif kind == "dms":
        sign, d, m, s = Angle(float(value), unit=u.deg).signed_dms
        print(f"{sign:.0f} {d:.0f} {m:.0f} {s:.6f}")
