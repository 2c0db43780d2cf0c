#!/usr/bin/python3
"""TEME positions (km) of an element set at UTC times, from the Debian package python3-sgp4
(WGS-72), one line "x y z" per time.

Usage: sgp4_teme_states.py <line 1> <line 2> <UTC seconds since 1970>...
"""
import sys

from sgp4.api import WGS72, Satrec


def main():
    sat = Satrec.twoline2rv(sys.argv[1], sys.argv[2], WGS72)
    for arg in sys.argv[3:]:
        days = float(arg) / 86400.0
        whole = 2440587.5 + int(days)
        error, position, _ = sat.sgp4(whole, days - int(days))
        if error != 0:
            sys.exit("propagation error %d" % error)
        print("%.9f %.9f %.9f" % tuple(position))


if __name__ == "__main__":
    main()
