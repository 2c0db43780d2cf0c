#!/usr/bin/env python3
"""Checks the images of a plug-in script's chain against the sample frames with numpy and astropy.

Arguments: the original frame folder, the calibrated frame folder, the binned frame folder and the
pedestal. Prints one JSON object: the frames compared, the largest difference of a calibrated
pixel from its original plus the pedestal, the largest change of a plate-solution keyword, the
field centre of the first original frame through astropy's WCS, and for the binned frames their
count, the sizes found and the largest difference from numpy's 2 x 2 block means.
"""
import json
import os
import sys
import warnings

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS

WCS_KEYS = ["CRVAL1", "CRVAL2", "CRPIX1", "CRPIX2", "CD1_1", "CD1_2", "CD2_1", "CD2_2"]


def frames(folder):
    return sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.lower().endswith((".fit", ".fits")))


def main():
    original_dir, calibrated_dir, binned_dir, pedestal = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    originals, calibrated, binned = frames(original_dir), frames(calibrated_dir), frames(binned_dir)
    out = {"originals": len(originals), "calibrated": len(calibrated), "binned": len(binned)}
    pixel_diff = 0.0
    wcs_change = 0.0
    for o, c in zip(originals, calibrated):
        with fits.open(o) as fo, fits.open(c) as fc:
            a = fo[0].data.astype(np.float64)
            b = fc[0].data.astype(np.float64)
            pixel_diff = max(pixel_diff, float(np.max(np.abs(b - (a + pedestal)))))
            for key in WCS_KEYS:
                if key not in fc[0].header:
                    wcs_change = float("inf")
                    continue
                wcs_change = max(wcs_change, abs(float(fc[0].header[key]) - float(fo[0].header[key])))
    out["pixel_diff"] = pixel_diff
    out["wcs_change"] = wcs_change if np.isfinite(wcs_change) else 1e30
    with fits.open(originals[0]) as f, warnings.catch_warnings():
        warnings.simplefilter("ignore")
        header = f[0].header
        wcs = WCS(header)
        ra, dec = wcs.wcs_pix2world([[(header["NAXIS1"] - 1) / 2.0, (header["NAXIS2"] - 1) / 2.0]], 0)[0]
    out["center_ra"] = float(ra)
    out["center_dec"] = float(dec)
    sizes = set()
    bin_diff = 0.0
    for c, r in zip(calibrated, binned):
        with fits.open(c) as fc, fits.open(r) as fr:
            a = fc[0].data.astype(np.float64)
            b = fr[0].data.astype(np.float64)
            sizes.add("%dx%d" % (b.shape[1], b.shape[0]))
            h, w = a.shape[0] // 2, a.shape[1] // 2
            means = a[: 2 * h, : 2 * w].reshape(h, 2, w, 2).mean(axis=(1, 3))
            if b.shape != means.shape:
                bin_diff = 1e30
                continue
            bin_diff = max(bin_diff, float(np.max(np.abs(b - means))))
    out["binned_sizes"] = sorted(sizes)
    out["bin_diff"] = bin_diff
    print(json.dumps(out))


if __name__ == "__main__":
    main()
