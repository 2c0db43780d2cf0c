"""Arc in days and first and last dates of an MPC 80-column observation file, from datetime.

Prints "<count> <arc %f> <first Y-MM-DD> <last Y-MM-DD>", each time taken to the whole second.
"""
import datetime
import sys


def times(path):
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if len(line) < 80 or line[14] in "svr" or not line[15:19].strip().isdigit():
                continue
            year, month, day = line[15:19], line[20:22], line[23:32]
            whole = int(day.split(".")[0])
            start = datetime.datetime(int(year), int(month), whole, tzinfo=datetime.timezone.utc)
            fraction = float("0." + day.split(".")[1]) if "." in day else 0.0
            t = start + datetime.timedelta(days=fraction)
            out.append(t.replace(microsecond=0))
    return out


def main():
    ts = times(sys.argv[1])
    first, last = min(ts), max(ts)
    arc = abs((last - first).total_seconds()) / 86400
    print(len(ts), "%f" % arc, "%i-%02i-%02i" % (first.year, first.month, first.day),
          "%i-%02i-%02i" % (last.year, last.month, last.day))


main()
