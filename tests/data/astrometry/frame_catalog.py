# Writes a star catalogue (RA, DEC, MAG) for a solver index: the stars that sep finds in a FITS
# frame, placed on the sky through the frame's own WCS (astropy), brightest first.
# Usage: frame_catalog.py frame.fits catalogue.fits [max_stars]
import sys
import warnings

import numpy as np
import sep
from astropy.io import fits
from astropy.table import Table
from astropy.wcs import WCS

warnings.simplefilter("ignore")
frame, out = sys.argv[1], sys.argv[2]
limit = int(sys.argv[3]) if len(sys.argv) > 3 else 300
with fits.open(frame) as hdul:
    header = hdul[0].header
    data = hdul[0].data.astype(np.float64)
for key in list(header.keys()):
    if key.startswith(("CRVAL", "CRPIX", "CD1_", "CD2_", "PV1_", "PV2_", "EQUINOX")):
        value = header[key]
        if isinstance(value, str):
            header[key] = float(value)
# TAN with PV distortion terms is the TPV convention.
if any(k.startswith("PV1_") for k in header.keys()) and header.get("CTYPE1", "").endswith("TAN"):
    header["CTYPE1"] = "RA---TPV"
    header["CTYPE2"] = "DEC--TPV"
wcs = WCS(header, relax=True)
background = sep.Background(data)
stars = sep.extract(data - background, 5.0, err=background.globalrms)
stars = stars[np.argsort(-stars["flux"])][:limit]
ra, dec = wcs.all_pix2world(stars["x"], stars["y"], 0)
mag = -2.5 * np.log10(np.maximum(stars["flux"], 1.0))
Table({"RA": ra, "DEC": dec, "MAG": mag}).write(out, overwrite=True)
print(len(stars))
