#!/usr/bin/python3
"""Pixel positions of sky positions through a FITS header's plate solution, by astropy.

Usage: catalog_star_pixels.py FRAME.fits POSITIONS.txt
POSITIONS.txt holds one "ra dec" pair (degrees) a line. Prints a JSON list of [x, y] pairs in
0-based pixel coordinates (pixel i centred on i), SIP distortion included.
"""
import json
import sys
import warnings

from astropy import log
from astropy.io import fits
from astropy.wcs import WCS

log.setLevel("ERROR")


def main():
    frame, positions = sys.argv[1], sys.argv[2]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        header = fits.getheader(frame)
        wcs = WCS(header)
    pairs = []
    with open(positions) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                pairs.append((float(parts[0]), float(parts[1])))
    ra = [p[0] for p in pairs]
    dec = [p[1] for p in pairs]
    x, y = wcs.all_world2pix(ra, dec, 0)
    print(json.dumps([[float(a), float(b)] for a, b in zip(x, y)]))


main()
