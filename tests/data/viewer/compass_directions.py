#!/usr/bin/python3
"""Screen directions of north and east at a pixel of a FITS file's plate solution, from astropy.

  compass_directions.py FILE X Y
      X, Y: the pixel in the header's own count (origin 1). The points 10 arcseconds north and
      10 arcseconds east of its sky position are taken back to pixels (all_world2pix); with the
      image shown row by row from the top (y growing downwards on the screen), each direction is
      printed as an angle in degrees clockwise from straight up: JSON {"north": a, "east": b}.
"""
import json
import math
import sys
import warnings

from astropy import log
from astropy.io import fits
from astropy.wcs import WCS, FITSFixedWarning

log.setLevel("ERROR")
warnings.simplefilter("ignore", FITSFixedWarning)

wcs = WCS(fits.getheader(sys.argv[1]))
x, y = float(sys.argv[2]), float(sys.argv[3])
(ra, dec), = wcs.all_pix2world([[x, y]], 1)
step = 10.0 / 3600.0
north = wcs.all_world2pix([[ra, dec + step]], 1)[0]
east = wcs.all_world2pix([[ra + step / math.cos(math.radians(dec)), dec]], 1)[0]


def screen_angle(p):
    dx, dy = p[0] - x, p[1] - y
    return math.degrees(math.atan2(dx, -dy)) % 360.0


print(json.dumps({"north": screen_angle(north), "east": screen_angle(east)}))
