#!/usr/bin/python3
"""Pixel rates of a sky motion at the centre of a plate-solved frame, by astropy's WCS: the
independent reference of the stack window's conversion.

  FITS SPEED PA [SPEED PA ...]
                  prints, a line for each motion, the seconds per pixel along x and along y
                  ("%.12g %.12g") of a motion of SPEED arcseconds per minute toward position angle
                  PA (degrees, north through east) at pixel (NAXIS1 / 2, NAXIS2 / 2), 0-based; 1e13
                  for an axis without motion.
"""
import sys

import astropy.units as u
from astropy.io import fits
from astropy.wcs import WCS


def rates_of(wcs, cx, cy, speed, pa):
    centre = wcs.pixel_to_world(cx, cy)
    # A short step along the motion: the projection is linear enough over one arcsecond.
    step = 1.0
    moved = centre.directional_offset_by(pa * u.deg, step * u.arcsec)
    mx, my = wcs.world_to_pixel(moved)
    per_second = speed / 60.0 / step
    rates = []
    for d in (float(mx) - cx, float(my) - cy):
        v = d * per_second
        rates.append(1e13 if v == 0 else 1.0 / v)
    return rates


def main():
    path, pairs = sys.argv[1], [float(a) for a in sys.argv[2:]]
    header = fits.getheader(path)
    wcs = WCS(header)
    cx, cy = header["NAXIS1"] / 2.0, header["NAXIS2"] / 2.0
    for i in range(0, len(pairs) - 1, 2):
        print("%.12g %.12g" % tuple(rates_of(wcs, cx, cy, pairs[i], pairs[i + 1])))


if __name__ == "__main__":
    main()
