"""Reference star centroids from sep (Source Extractor as a library).

sep_stars.py PATH COUNT
    prints a JSON list of [x, y] windowed centroids (0-based, pixel centres at integers) of the
    COUNT brightest isolated, unsaturated stars, at least 30 pixels from every edge.
"""
import json
import sys

import numpy as np
import sep
from astropy.io import fits


def main(path, count):
    data = np.ascontiguousarray(fits.getdata(path).astype(np.float64))
    background = sep.Background(data)
    residual = data - background
    objects = sep.extract(residual, 10.0, err=background.globalrms, minarea=5)
    h, w = data.shape
    xs, ys = np.asarray(objects["x"]), np.asarray(objects["y"])
    stars = []
    for i in np.argsort(-np.asarray(objects["flux"])):
        x, y = float(xs[i]), float(ys[i])
        if not (30 < x < w - 30 and 30 < y < h - 30):
            continue
        if objects["peak"][i] + background.globalback > 40000 or objects["flag"][i] != 0:
            continue
        if np.sum(np.hypot(xs - x, ys - y) < 25) > 1:
            continue
        wx, wy, flag = sep.winpos(residual, np.array([x]), np.array([y]), np.array([1.5]))
        if flag[0] != 0:
            continue
        stars.append([float(wx[0]), float(wy[0])])
        if len(stars) == count:
            break
    print(json.dumps(stars))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
