#!/usr/bin/python3
"""TEME position (km) and velocity (km/s) of element sets at their epochs, from the Debian package
python3-sgp4 (WGS-72), one line "x y z vx vy vz" per element set.

Usage: sgp4_epoch_states.py <line 1> <line 2> [<line 1> <line 2>]...
"""
import sys

from sgp4.api import WGS72, Satrec


def main():
    args = sys.argv[1:]
    for line1, line2 in zip(args[0::2], args[1::2]):
        sat = Satrec.twoline2rv(line1, line2, WGS72)
        error, position, velocity = sat.sgp4_tsince(0.0)
        if error != 0:
            sys.exit("propagation error %d" % error)
        print("%.12f %.12f %.12f %.15f %.15f %.15f" % (tuple(position) + tuple(velocity)))


if __name__ == "__main__":
    main()
