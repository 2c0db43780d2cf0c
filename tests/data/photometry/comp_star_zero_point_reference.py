"""Zero point of a frame from a given set of comparison stars, by photutils and astropy.

comp_star_zero_point_reference.py FRAME CATALOG RA1 DEC1 [RA2 DEC2 ...]
    Each position is matched to the nearest star of the catalogue tree (its G magnitude read
    there), placed with astropy's WCS of the frame's header and measured with the same aperture
    as demo_magnitude_reference.py; prints median(G + 2.5 log10 flux) over the stars.
"""
import math
import os
import sys

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_magnitude_reference import flux, read_catalogue  # noqa: E402


def main(frame, catalogue_dir, positions):
    catalogue = read_catalogue(catalogue_dir)
    with fits.open(frame) as hdul:
        data = hdul[0].data.astype(float)
        wcs = WCS(hdul[0].header)
    zs = []
    for ra, dec in positions:
        d = np.hypot((catalogue[:, 0] - ra) * math.cos(math.radians(dec)), catalogue[:, 1] - dec)
        g = catalogue[int(np.argmin(d)), 2]
        x, y = wcs.all_world2pix([[ra, dec]], 0)[0]
        zs.append(g + 2.5 * math.log10(flux(data, x, y)))
    print(float(np.median(zs)))


if __name__ == "__main__":
    values = [float(v) for v in sys.argv[3:]]
    main(sys.argv[1], sys.argv[2], list(zip(values[0::2], values[1::2])))
