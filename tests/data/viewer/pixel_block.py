#!/usr/bin/python3
"""A block of a FITS image's pixels as astropy reads them (BZERO and BSCALE applied).

  pixel_block.py FITS X0 Y0 COLUMNS ROWS
      Prints JSON [[row 0 values], ...] of the block whose top-left pixel is (X0, Y0), 0-based with
      rows counted as stored; pixels outside the image are 0.
"""
import json
import sys

from astropy.io import fits


def main():
    path = sys.argv[1]
    x0, y0, columns, rows = (int(v) for v in sys.argv[2:6])
    data = fits.getdata(path)
    height, width = data.shape
    block = [[int(data[y, x]) if 0 <= x < width and 0 <= y < height else 0 for x in range(x0, x0 + columns)]
             for y in range(y0, y0 + rows)]
    print(json.dumps(block))


if __name__ == "__main__":
    main()
