#!/usr/bin/python3
"""What astropy reads from a FITS file the viewer exported.

  fits_export_reference.py FITS RAW KEY...
      Prints JSON {"cards": {KEY: value or null}, "shape": [rows, columns], "maxdiff": d}. Values of
      keys starting with "DATE" are UTC seconds since 1970 (astropy.time); others as astropy reads
      them. RAW ("-" for none) holds the expected pixels, little-endian unsigned 16-bit, row by
      row; maxdiff is the largest difference from the file's scaled data (BZERO applied).
"""
import json
import sys

import numpy as np
from astropy.io import fits
from astropy.time import Time


def main():
    path, raw, keys = sys.argv[1], sys.argv[2], sys.argv[3:]
    with fits.open(path) as hdul:
        header = hdul[0].header
        data = hdul[0].data.astype(np.float64)
        cards = {}
        for key in keys:
            if key not in header:
                cards[key] = None
            elif key.startswith("DATE"):
                cards[key] = float(Time(header[key], format="fits", scale="utc").unix)
            else:
                value = header[key]
                cards[key] = value if isinstance(value, (int, float, str)) else str(value)
        result = {"cards": cards, "shape": list(data.shape)}
        if raw != "-":
            expected = np.fromfile(raw, dtype="<u2").reshape(data.shape).astype(np.float64)
            result["maxdiff"] = float(np.max(np.abs(data - expected)))
    print(json.dumps(result))


if __name__ == "__main__":
    main()
