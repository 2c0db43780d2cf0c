# Largest sky distance (arcsec) between the WCS of two FITS headers over a grid on the frame.
# Usage: wcs_compare.py width height margin a1.fits b1.fits [a2.fits b2.fits ...]; one line per pair;
# the grid keeps `margin` pixels from every edge.
import sys
import warnings

import numpy as np
from astropy.coordinates import SkyCoord
from astropy.io import fits
from astropy.wcs import WCS

warnings.simplefilter("ignore")


def load(path):
    header = fits.getheader(path)
    for key in list(header.keys()):
        if key.startswith(("CRVAL", "CRPIX", "CD1_", "CD2_")) and isinstance(header[key], str):
            header[key] = float(header[key])
    return WCS(header, relax=True)


w, h, m = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
x, y = np.meshgrid(np.linspace(m, w - 1 - m, 21), np.linspace(m, h - 1 - m, 21))
files = sys.argv[4:]
for i in range(0, len(files) - 1, 2):
    a, b = load(files[i]), load(files[i + 1])
    ra1, dec1 = a.all_pix2world(x.ravel(), y.ravel(), 0)
    ra2, dec2 = b.all_pix2world(x.ravel(), y.ravel(), 0)
    sep = SkyCoord(ra1, dec1, unit="deg").separation(SkyCoord(ra2, dec2, unit="deg")).arcsec
    print("%.4f" % sep.max())
