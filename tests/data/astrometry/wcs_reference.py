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
  sky CASE.json       CASE holds {"cards": [[keyword, value], ...], "pixels": [[x, y], ...]};
                      prints JSON [[ra, dec], ...] of the pixels (all_pix2world, origin 1), or
                      null when the header has no celestial WCS that wcslib accepts.
  pixel_to_world CASE.json
                      as sky, but the pixels in astropy's own convention (0 at the first pixel's
                      centre) through WCS.pixel_to_world; prints JSON [[ra, dec], ...].
  frames FILE [FILE ...]
                      prints JSON, per file {"solved": bool, "points": [[x, y, ra, dec], ...]}:
                      for a file with a celestial WCS, the sky positions (all_pix2world, origin 1)
                      of the four corner pixels and the centre, (1, 1), (NAXIS1, 1), (1, NAXIS2),
                      (NAXIS1, NAXIS2) and ((NAXIS1 + 1) / 2, (NAXIS2 + 1) / 2). Two header
                      habits that astropy refuses are mended first: numbers written as quoted
                      strings are read as numbers, and a TAN header with PVi_m distortion terms
                      (the SCAMP convention) is read as TPV, as it is meant.
"""
import re
import json
import sys
import warnings

import numpy as np
from astropy import log
from astropy.io import fits
from astropy.wcs import WCS, FITSFixedWarning

# astropy's notes (SIP terms under a plain TAN type, which it applies) would spoil the JSON output.
log.setLevel("ERROR")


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


WCS_NUMBER = re.compile(r"^(CRPIX|CRVAL|CDELT|CROTA|CD|PC|PV|LONPOLE|LATPOLE|EQUINOX)[0-9_]*$")


def mended_header(header):
    header = header.copy()
    for key in list(header.keys()):
        if WCS_NUMBER.match(key) and isinstance(header[key], str):
            header[key] = float(header[key])
    has_pv = any(re.match(r"^PV[12]_[0-9]+$", key) for key in header.keys())
    if has_pv and str(header.get("CTYPE1", "")).startswith("RA---TAN"):
        header["CTYPE1"] = "RA---TPV"
        header["CTYPE2"] = "DEC--TPV"
    return header


def sky(case_path, zero_based=False):
    with open(case_path) as f:
        case = json.load(f)
    header = fits.Header()
    for key, value in case["cards"]:
        header[key] = value
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            wcs = WCS(header)
    except Exception:
        print("null")
        return
    if not wcs.has_celestial:
        print("null")
        return
    pixels = np.array(case["pixels"], dtype=np.float64)
    if zero_based:
        world = wcs.pixel_to_world(pixels[:, 0], pixels[:, 1])
        print(json.dumps([[float(c.ra.deg), float(c.dec.deg)] for c in world]))
        return
    print(json.dumps(wcs.all_pix2world(pixels, 1).tolist()))


def frames(paths):
    result = []
    for path in paths:
        header = mended_header(fits.getheader(path))
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            wcs = WCS(header)
        if "CTYPE1" not in header or not wcs.has_celestial:
            result.append({"solved": False, "points": []})
            continue
        nx, ny = header["NAXIS1"], header["NAXIS2"]
        pixels = np.array([[1, 1], [nx, 1], [1, ny], [nx, ny], [(nx + 1) / 2, (ny + 1) / 2]], dtype=np.float64)
        sky = wcs.all_pix2world(pixels, 1)
        result.append({"solved": True, "points": np.hstack([pixels, sky]).tolist()})
    print(json.dumps(result))


def main():
    if sys.argv[1] == "inverse":
        inverse(sys.argv[2])
    elif sys.argv[1] == "forward":
        forward(sys.argv[2], [float(v) for v in sys.argv[3:]])
    elif sys.argv[1] == "sky":
        sky(sys.argv[2])
    elif sys.argv[1] == "pixel_to_world":
        sky(sys.argv[2], zero_based=True)
    elif sys.argv[1] == "frames":
        frames(sys.argv[2:])
    else:
        raise SystemExit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()
