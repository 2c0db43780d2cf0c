#!/usr/bin/python3
"""Star positions from sep (Source Extractor as a library) for the star-extraction tests.

  sep_reference.py RAW WIDTH HEIGHT SIGMA
      RAW holds WIDTH x HEIGHT little-endian unsigned 16-bit pixels, row by row. The background is
      modelled and subtracted, sources above 5 sigma are extracted and their windowed positions
      (sep.winpos, Gaussian window of the given star sigma) refined. Prints JSON [[x, y, flux], ...]
      with sep's positions moved to the pixel-centre convention (pixel i spans [i, i + 1)).
"""
import json
import sys

import numpy as np
import sep


def main():
    path, width, height, sigma = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    data = np.fromfile(path, dtype="<u2").reshape(height, width).astype(np.float64)
    background = sep.Background(data)
    subtracted = data - background
    objects = sep.extract(subtracted, 5.0, err=background.globalrms)
    x, y, _ = sep.winpos(subtracted, objects["x"], objects["y"], np.full(len(objects), sigma))
    # sep puts the centre of pixel i at i.
    print(json.dumps([[float(a) + 0.5, float(b) + 0.5, float(f)] for a, b, f in zip(x, y, objects["flux"])]))


if __name__ == "__main__":
    main()
