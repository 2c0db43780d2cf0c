"""Net flux of a coma in exact circles, by photutils.

coma_flux_reference.py PIXELS WIDTH HEIGHT X Y SKY R1 [R2 ...]
    PIXELS is a raw file of WIDTH x HEIGHT little-endian 16-bit values, row by row; (X, Y) the
    centre in photutils' convention (pixel i centred on i). For each radius prints the sum of the
    exact circle overlap minus SKY per pixel of the circle's area.
"""
import math
import sys

import numpy as np
from photutils.aperture import CircularAperture, aperture_photometry


def main(path, width, height, x, y, sky, radii):
    data = np.fromfile(path, dtype="<u2").astype(float).reshape(height, width)
    for r in radii:
        table = aperture_photometry(data, CircularAperture((x, y), r=r), method="exact")
        print("%.6f" % (float(table["aperture_sum"][0]) - sky * math.pi * r * r))


if __name__ == "__main__":
    a = sys.argv[1:]
    main(a[0], int(a[1]), int(a[2]), float(a[3]), float(a[4]), float(a[5]), [float(v) for v in a[6:]])
