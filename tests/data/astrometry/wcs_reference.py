#!/usr/bin/python3
"""Plate-solution reference values from astropy.wcs for the TAN+SIP tests.

  inverse CASE.json   CASE holds {"cards": [[keyword, value], ...], "world": [[ra, dec], ...]};
                      prints JSON {"pixels": [[x, y], ...]}: the TAN projection without
                      distortion (wcs_world2pix) followed by the SIP inverse polynomials AP/BP
                      (sip_foc2pix of the offsets from CRPIX), pixel coordinates in the header's
                      own convention (origin 1).
  forward FILE X Y [X Y ...]
                      prints JSON [[ra, dec], ...] of the pixels of a FITS file's WCS with SIP
                      (all_pix2world, origin 1).
"""
import json
import sys
import warnings

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS, FITSFixedWarning


def inverse(case_path):
    with open(case_path) as f:
        case = json.load(f)
    header = fits.Header()
    for key, value in case["cards"]:
        header[key] = value
    wcs = WCS(header)
    world = np.array(case["world"], dtype=np.float64)
    focal = wcs.wcs_world2pix(world, 1)
    # sip_foc2pix takes focal-plane offsets from the reference pixel.
    pixels = wcs.sip_foc2pix(focal - wcs.wcs.crpix, 1)
    print(json.dumps({"pixels": pixels.tolist()}))


def forward(path, coordinates):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", FITSFixedWarning)
        wcs = WCS(fits.getheader(path))
    pixels = np.array(coordinates, dtype=np.float64).reshape(-1, 2)
    print(json.dumps(wcs.all_pix2world(pixels, 1).tolist()))


def main():
    if sys.argv[1] == "inverse":
        inverse(sys.argv[2])
    elif sys.argv[1] == "forward":
        forward(sys.argv[2], [float(v) for v in sys.argv[3:]])
    else:
        raise SystemExit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()
