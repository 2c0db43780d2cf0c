"""Independent check of a binned resize: every frame of INPUT has a file of the same name in
OUTPUT whose pixels are the truncated means of the BIN x BIN blocks of the frame (numpy), with
XBINNING and XPIXSZ multiplied by BIN. Prints the number of files checked; exits 1 on any
difference.

usage: resize_reference.py INPUT OUTPUT BIN
"""
import os
import sys

import numpy as np
from astropy.io import fits


def main():
    inp, out, b = sys.argv[1], sys.argv[2], int(sys.argv[3])
    names = sorted(n for n in os.listdir(inp) if n.endswith((".fit", ".fits")))
    bad = 0
    for name in names:
        source = fits.getdata(os.path.join(inp, name)).astype(np.int64)
        source_header = fits.getheader(os.path.join(inp, name))
        h, w = source.shape[0] // b, source.shape[1] // b
        expected = source[: h * b, : w * b].reshape(h, b, w, b).sum(axis=(1, 3)) // (b * b)
        with fits.open(os.path.join(out, name)) as hdul:
            got = hdul[0].data.astype(np.int64)
            header = hdul[0].header
        if got.shape != expected.shape or not np.array_equal(got, expected):
            print("%s: pixels differ" % name)
            bad += 1
        for key in ("XBINNING", "YBINNING", "XPIXSZ", "YPIXSZ"):
            if key in source_header and header.get(key) != source_header[key] * b:
                print("%s: %s is %r, expected %r" % (name, key, header.get(key), source_header[key] * b))
                bad += 1
    print(len(names))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
