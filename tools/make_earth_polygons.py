#!/usr/bin/env python3
"""Writes the Earth outline of the satellite plot (resources/000_misc/earth_polygons.xyz) from the
coarse shorelines of GSHHG 2.3.7 (LGPL-3+, Debian package gmt-gshhg-low, file binned_GSHHS_c.nc).
Needs python3-h5py. Run once from the project folder:
    /usr/bin/python3 tools/make_earth_polygons.py /usr/share/gmt-gshhg/binned_GSHHS_c.nc resources/000_misc

Output: one "NEW" ... "END" block per shoreline piece, each vertex "x y z" in Earth-fixed km on a
sphere of 6371 km (x towards latitude 0, longitude 0; z towards the north pole), lines ending CR LF.
The file stores shorelines cut into 20-degree bins; only level 1 (land against ocean) is kept.
"""
import math
import os
import sys

import h5py

RADIUS = 6371.0


def pieces(path):
    f = h5py.File(path, "r")
    size = int(f["Bin_size_in_minutes"][0]) / 60.0
    n_lon = int(f["N_bins_in_360_longitude_range"][0])
    first_segment = f["Id_of_first_segment_in_a_bin"][:]
    n_segments = f["N_segments_in_a_bin"][:]
    info = f["Embedded_npts_levels_exit_entry_for_a_segment"][:]
    first_point = f["Id_of_first_point_in_a_segment"][:]
    dx = f["Relative_longitude_from_SW_corner_of_bin"][:].astype("uint16")
    dy = f["Relative_latitude_from_SW_corner_of_bin"][:].astype("uint16")
    for b in range(len(first_segment)):
        # Bins run west to east from the north pole down; each point is relative to the bin's
        # south-west corner in 1/65535 of the bin size.
        west = (b % n_lon) * size
        south = 90.0 - (b // n_lon + 1) * size
        for s in range(first_segment[b], first_segment[b] + n_segments[b]):
            npts = int(info[s]) >> 9
            level = (int(info[s]) >> 6) & 7
            if level != 1 or npts < 2:
                continue
            p0 = first_point[s]
            yield [(south + dy[p] * size / 65535.0, west + dx[p] * size / 65535.0) for p in range(p0, p0 + npts)]


def main():
    source = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else "resources/000_misc"
    lines = []
    for piece in pieces(source):
        lines.append("NEW")
        for lat, lon in piece:
            phi, lam = math.radians(lat), math.radians(lon)
            lines.append("%.1f %.1f %.1f" % (RADIUS * math.cos(phi) * math.cos(lam),
                                             RADIUS * math.cos(phi) * math.sin(lam), RADIUS * math.sin(phi)))
        lines.append("END")
    with open(os.path.join(folder, "earth_polygons.xyz"), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
