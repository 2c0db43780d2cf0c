# Prints the 80-column observation lines of an MPC file whose time lies less than `years` (of
# 365.25 days) before the newest one, in file order; the reference for truncation by age.
import sys
from datetime import datetime, timedelta


def obs_time(line):
    year, month, day = int(line[15:19]), int(line[20:22]), float(line[23:32])
    return datetime(year, month, 1) + timedelta(days=day - 1)


path, years = sys.argv[1], float(sys.argv[2])
with open(path, encoding="ascii") as f:
    lines = [l.rstrip("\r\n") for l in f if len(l.rstrip("\r\n")) >= 80]
newest = max(obs_time(l) for l in lines)
for l in lines:
    if newest - obs_time(l) < timedelta(days=365.25 * years):
        print(l)
