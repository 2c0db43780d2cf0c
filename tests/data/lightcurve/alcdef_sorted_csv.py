# The DATA triples of an ALCDEF file sorted by time (stable), one "%f,%f,%f" line each, then a last
# line "mid span" of the magnitudes ((max + min) / 2 and max - min, numpy).
# usage: alcdef_sorted_csv.py ALCDEF_FILE
import sys

import numpy as np

rows = []
with open(sys.argv[1], encoding="latin-1") as f:
    for line in f:
        line = line.strip()
        if line.startswith("DATA="):
            jd, mag, err = (float(v) for v in line[5:].split("|")[:3])
            rows.append((jd, mag, err))
rows.sort(key=lambda r: r[0])
for jd, mag, err in rows:
    print("%f,%f,%f" % (jd, mag, err))
mags = np.array([r[1] for r in rows])
print(repr(float((mags.max() + mags.min()) / 2)), repr(float(mags.max() - mags.min())))
