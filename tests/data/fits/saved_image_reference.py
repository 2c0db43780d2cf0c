#!/usr/bin/python3
"""astropy's view of a FITS file the program saved, for the image-saving tests.

  read FILE PREFIX   verifies the file strictly, writes PREFIX.phys (every plane, scaled,
                     little-endian float64, slowest axis first) and prints JSON {"shape": [...],
                     "cards": [[keyword, value], ...]} of the primary header (values as astropy
                     parses them: text, integer, real or logical).
  crc32c FILE        prints the CRC-32C (crcmod's "crc-32c") of the first plane's scaled values
                     stored as little-endian unsigned 16-bit integers, row by row.
"""
import json
import sys

import crcmod.predefined
import numpy as np
from astropy.io import fits


def read(path, prefix):
    with fits.open(path) as hdus:
        hdus.verify("exception")
        data = hdus[0].data
        data.astype("<f8").tofile(prefix + ".phys")
        cards = [[card.keyword, card.value] for card in hdus[0].header.cards]
        print(json.dumps({"shape": list(data.shape), "hdus": len(hdus), "cards": cards}))


def crc32c(path):
    with fits.open(path) as hdus:
        plane = hdus[0].data
        while plane.ndim > 2:
            plane = plane[0]
        values = plane.astype("<u2").tobytes()
    print(crcmod.predefined.mkPredefinedCrcFun("crc-32c")(values))


def main():
    if sys.argv[1] == "read":
        read(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "crc32c":
        crc32c(sys.argv[2])
    else:
        raise SystemExit("unknown command " + sys.argv[1])


if __name__ == "__main__":
    main()
