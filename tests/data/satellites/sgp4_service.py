# A computation service for satellite position requests (sub-kind 100), propagating with
# python3-sgp4: reads the request container, takes the first element set after the three source
# lines of "requested-objects.dat" and the Julian dates of "requested-jd.txt", and writes the
# kind-700 result file: one satellite, per date the date and six values (geocentric right
# ascension and declination of the TEME position in degrees, its distance in km, then 0, 0, 0).
#
#   sgp4_service.py serve CONTAINER.gz RESULT   the answer to a request
#   sgp4_service.py at LINE1 LINE2 UNIX...      "ra dec range" per UTC time, for the test's own check
import math
import struct
import sys

from sgp4.api import Satrec

from request_container import unpack


def place(sat, jd):
    whole = math.floor(jd - 0.5) + 0.5
    error, r, _ = sat.sgp4(whole, jd - whole)
    if error:
        sys.exit("sgp4 error %d" % error)
    distance = math.sqrt(r[0] ** 2 + r[1] ** 2 + r[2] ** 2)
    ra = math.degrees(math.atan2(r[1], r[0])) % 360.0
    dec = math.degrees(math.asin(r[2] / distance))
    return ra, dec, distance


def serve(container, result):
    _, kind, files = unpack(container)
    if kind != 700:
        sys.exit("not a satellite request")
    jd_lines = files[1].decode().split("\n")
    count = int(jd_lines[1])
    jds = [float(x) for x in jd_lines[4:4 + count]]
    objects = files[2].decode().replace("\r\n", "\n").split("\n")
    name, line1, line2 = objects[3], objects[4], objects[5]
    sat = Satrec.twoline2rv(line1, line2)
    block = struct.pack("<Iii", 0x1FFFF, 1, len(jds))
    block += line1[2:7].encode().ljust(32, b"\0") + name.strip().encode()[:31].ljust(32, b"\0")
    block += struct.pack("<i", 0)
    for jd in jds:
        ra, dec, distance = place(sat, jd)
        block += struct.pack("<7d", jd, ra, dec, distance, 0, 0, 0)
    with open(result, "wb") as out:
        out.write(struct.pack("<IIII", 0x1FFFF, 700, 1, len(block)))
        out.write(struct.pack("<I", len(block)) + block)


def at(line1, line2, times):
    sat = Satrec.twoline2rv(line1, line2)
    for t in times:
        print("%.10f %.10f %.6f" % place(sat, 2440587.5 + float(t) / 86400.0))


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(sys.argv[2], sys.argv[3])
    else:
        at(sys.argv[2], sys.argv[3], sys.argv[4:])
