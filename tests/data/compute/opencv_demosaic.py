#!/usr/bin/python3
"""OpenCV's bilinear Bayer demosaic as the reference of the debayer kernels.

  opencv_demosaic.py RAW WIDTH HEIGHT LAYOUT OUT
      RAW holds WIDTH x HEIGHT little-endian unsigned 16-bit mosaic pixels, row by row; LAYOUT names
      the colours of the 2 x 2 cell read row by row from an even column of an even row (RGGB, BGGR,
      GBRG or GRBG). OpenCV's Bayer conversion code for that layout is found by lighting one pixel
      at each cell position and seeing which output channel keeps its value. OUT receives the red,
      green and blue planes, one after the other, as little-endian unsigned 16-bit pixels. Prints
      the name of the conversion code used.
"""
import sys

import cv2
import numpy as np

CODES = ["COLOR_BayerBG2RGB", "COLOR_BayerGB2RGB", "COLOR_BayerRG2RGB", "COLOR_BayerGR2RGB"]
CHANNELS = "RGB"


def cell_layout(code):
    """The colours OpenCV's code gives the four cell positions, from a one-pixel mosaic each."""
    letters = ""
    for row in range(2):
        for col in range(2):
            mosaic = np.zeros((8, 8), dtype=np.uint16)
            mosaic[4 + row, 4 + col] = 1000
            rgb = cv2.cvtColor(mosaic, getattr(cv2, code))
            kept = [c for c in range(3) if rgb[4 + row, 4 + col, c] == 1000]
            letters += CHANNELS[kept[0]] if len(kept) == 1 else "?"
    return letters


def main():
    path, width, height, layout, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
    code = next((c for c in CODES if cell_layout(c) == layout), None)
    if code is None:
        sys.exit("no OpenCV Bayer code has the layout " + layout)
    mosaic = np.fromfile(path, dtype="<u2").reshape(height, width)
    rgb = cv2.cvtColor(mosaic, getattr(cv2, code))
    planes = np.stack([rgb[:, :, 0], rgb[:, :, 1], rgb[:, :, 2]]).astype("<u2")
    planes.tofile(out)
    print(code)


if __name__ == "__main__":
    main()
