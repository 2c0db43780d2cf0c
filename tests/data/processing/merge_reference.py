"""Independent check of a merge by time: groups the frames of INPUT (in name order) by their
DATE-OBS within MAX_DELTA seconds of each group's first frame, averages the values of 2 or more
of each group with numpy (truncated), and compares every pixel and the mean time of the file that
OUTPUT holds for the group. Prints the group sizes; exits 1 on any difference.

usage: merge_reference.py INPUT OUTPUT MAX_DELTA
"""
import os
import sys

import numpy as np
from astropy.io import fits
from astropy.time import Time


def obs_time(path):
    return Time(fits.getheader(path)["DATE-OBS"], format="isot", scale="utc").unix


def main():
    inp, out, max_delta = sys.argv[1], sys.argv[2], float(sys.argv[3])
    names = sorted(n for n in os.listdir(inp) if n.endswith((".fit", ".fits")))
    times = [obs_time(os.path.join(inp, n)) for n in names]
    groups, current = [], [0]
    for i in range(1, len(names)):
        if max_delta >= times[i] - times[current[0]]:
            current.append(i)
        else:
            groups.append(current)
            current = [i]
    groups.append(current)
    print(",".join(str(len(g)) for g in groups))

    expected = {names[g[0]] for g in groups}
    written = {n for n in os.listdir(out) if n.endswith((".fit", ".fits"))}
    if written != expected:
        print("files differ: written %s, expected %s" % (sorted(written), sorted(expected)))
        return 1
    bad = 0
    for g in groups:
        planes = np.stack([fits.getdata(os.path.join(inp, names[i])).astype(np.int64) for i in g])
        valid = planes >= 2
        total = np.where(valid, planes, 0).sum(axis=0)
        count = valid.sum(axis=0)
        mean = np.where(count > 0, total // np.maximum(count, 1), 0)
        mean = np.minimum(mean, 65535)
        path = os.path.join(out, names[g[0]])
        got = fits.getdata(path).astype(np.int64)
        if got.shape != mean.shape or not np.array_equal(got, mean):
            print("%s: %d pixels differ" % (path, int(np.count_nonzero(got != mean)) if got.shape == mean.shape else -1))
            bad += 1
        mean_time = sum(times[i] for i in g) / len(g)
        # The header holds the time with one decimal.
        if abs(obs_time(path) - mean_time) > 0.1:
            print("%s: time %.3f, expected %.3f" % (path, obs_time(path), mean_time))
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
