#!/usr/bin/python3
"""The background level and noise of a frame from sep (Source Extractor as a library).

  sep_background.py RAW WIDTH HEIGHT X Y0 Y1
      RAW holds WIDTH x HEIGHT little-endian unsigned 16-bit pixels, row by row. Prints JSON
      {"back": median of sep's background map over column X, rows Y0 to Y1 inclusive,
       "rms": global background noise} of sep.Background.
"""
import json
import sys

import numpy as np
import sep


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    x, y0, y1 = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
    data = np.fromfile(path, dtype="<u2").reshape(height, width).astype(np.float64)
    background = sep.Background(data)
    local = np.median(background.back()[y0:y1 + 1, x])
    print(json.dumps({"back": float(local), "rms": float(background.globalrms)}))


if __name__ == "__main__":
    main()
