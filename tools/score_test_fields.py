#!/usr/bin/python3
"""Scores unattended runs over test fields of `make_sample_dataset --field`.

Usage: score_test_fields.py FOLDER [FOLDER ...]

Each FOLDER holds the generator's field_truth.json and the run's output folder field_o with its
generated_obs_all.txt. A track of the report is a found mover when the median distance of its
points from that mover's truth is below 5 arcseconds, else a false track. Per folder one line:
movers found, false tracks, the worst point of the found movers, and per missed mover its speed
and the nearest star of its path; then a total line.

A field and its run, from the source tree (F a folder of your choice):
  build/tools/make_sample_dataset --field SEED SNR F [SPEED]
  NORVEX_APPDATA=F/appdata build/tools/make_demo_settings F/catalog/gaia_edr3
  NORVEX_APPDATA=F/appdata QT_QPA_PLATFORM=offscreen build/src/app/norvex 1 F/field samples/override.txt
"""
import calendar
import json
import math
import os
import statistics
import sys

FOUND_ARCSEC = 5.0


def read_report(path):
    """Observations of an 80-column report by designation: (UTC seconds, RA deg, Dec deg)."""
    tracks = {}
    with open(path, encoding="ascii", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if len(line) < 56 or not line[15:19].isdigit() or line[14] not in " C":
                continue
            year, month, day = int(line[15:19]), int(line[20:22]), float(line[23:32])
            t = calendar.timegm((year, month, 1, 0, 0, 0)) + (day - 1) * 86400
            ra = (int(line[32:34]) + int(line[35:37]) / 60 + float(line[38:44]) / 3600) * 15
            sign = -1 if line[44] == "-" else 1
            dec = sign * (int(line[45:47]) + int(line[48:50]) / 60 + float(line[51:56]) / 3600)
            tracks.setdefault(line[5:12].strip(), []).append((t, ra, dec))
    return tracks


def truth_at(mover, t):
    """The mover's RA and Dec at time t, linear between (or beyond) its frames' mid-times."""
    frames = mover["frames"]
    a, b = frames[0], frames[1]
    for a, b in zip(frames, frames[1:]):
        if t <= b["mid_exposure_unix"]:
            break
    u = (t - a["mid_exposure_unix"]) / (b["mid_exposure_unix"] - a["mid_exposure_unix"])
    return a["ra_deg"] + u * (b["ra_deg"] - a["ra_deg"]), a["dec_deg"] + u * (b["dec_deg"] - a["dec_deg"])


def separation(ra1, dec1, ra2, dec2):
    """Arcseconds between two close positions (flat-sky approximation, enough below an arcminute)."""
    return math.hypot((ra1 - ra2) * math.cos(math.radians(dec2)), dec1 - dec2) * 3600


def score_folder(folder):
    with open(os.path.join(folder, "field_truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    report = os.path.join(folder, "field_o", "generated_obs_all.txt")
    tracks = read_report(report) if os.path.exists(report) else {}
    movers = truth["movers"]
    found, false, worst = set(), 0, 0.0
    for points in tracks.values():
        best = None
        for i, mover in enumerate(movers):
            offsets = [separation(ra, dec, *truth_at(mover, t)) for t, ra, dec in points]
            if best is None or statistics.median(offsets) < best[0]:
                best = (statistics.median(offsets), i, max(offsets))
        if best is not None and best[0] < FOUND_ARCSEC:
            found.add(best[1])
            worst = max(worst, best[2])
        else:
            false += 1
    missed = []
    for i, mover in enumerate(movers):
        if i in found:
            continue
        near = min(((math.hypot(s[0] - p["x"], s[1] - p["y"]), s[2]) for p in mover["frames"]
                    for s in truth["stars"]), default=(math.inf, 0))
        missed.append("%.2f\"/min, %.1f px from a star of %.0f counts" %
                      (mover["arcsec_per_minute"], near[0], near[1]))
    return {"found": len(found), "movers": len(movers), "false": false, "worst": worst, "missed": missed}


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    total = {"found": 0, "movers": 0, "false": 0, "worst": 0.0}
    for folder in argv[1:]:
        s = score_folder(folder)
        print("%s: found %d/%d, false %d, worst point %.2f\"%s" %
              (os.path.basename(os.path.normpath(folder)), s["found"], s["movers"], s["false"], s["worst"],
               "; missed: " + "; ".join(s["missed"]) if s["missed"] else ""))
        for key in ("found", "movers", "false"):
            total[key] += s[key]
        total["worst"] = max(total["worst"], s["worst"])
    print("total: found %d/%d, false %d, worst point %.2f\"" %
          (total["found"], total["movers"], total["false"], total["worst"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
