# Builds the computation service's answer block of a satellite lookup (sub-kind 104) for the
# first N element sets of a three-line TLE file, and prints what the satellite list must show
# for each: catalogue number, designator, epoch date, name, eccentricity, inclination, node and
# revolutions per day ("%f"), altitude ("%.2f") and shadow flag, joined by "|".
# Usage: lookup_answer.py TLE_FILE COUNT BLOCK_OUT
import datetime
import struct
import sys


def epoch_seconds(line1):
    year = int(line1[18:20])
    year += 1900 if year >= 57 else 2000
    day = float(line1[20:32])
    moment = datetime.datetime(year, 1, 1, tzinfo=datetime.timezone.utc) + datetime.timedelta(days=day - 1)
    return moment.timestamp(), moment.date().isoformat()


def field(text, width):
    data = text.encode("ascii")
    return data + b"\0" * (width - len(data))


def main():
    path, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    lines = [l.rstrip("\r\n") for l in open(path, encoding="ascii")]
    block = struct.pack("<Iii", 0x1FFFF, count, 0)
    for k in range(count):
        name, line1, line2 = lines[3 * k:3 * k + 3]
        seconds, date = epoch_seconds(line1)
        designator = line1[9:17].strip()
        inclination = float(line2[8:16])
        node = float(line2[17:25])
        eccentricity = float("0." + line2[26:33])
        revs = float(line2[52:63])
        altitude = 400.0 + 100.0 * k + 0.25
        shadow = k % 2
        block += field(line1[2:7], 32) + field(name + "\r\n", 32) + struct.pack("<i", 0)
        record = field(name, 100) + field(line1, 100) + field(line2, 100) + b"\0" * 4
        record += struct.pack("<i", 0) + field(designator, 20)
        record += struct.pack("<5d", seconds, eccentricity, inclination, node, revs)
        record += struct.pack("<fi", altitude, shadow)
        assert len(record) == 376
        block += record
        print("|".join([line1[2:7], designator, date, name, "%f" % eccentricity, "%f" % inclination,
                        "%f" % node, "%f" % revs, "%.2f" % altitude, str(shadow)]))
    open(out, "wb").write(block)


main()
