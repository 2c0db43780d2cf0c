# Writes photometry files of every version with struct.pack, laid out field by field as the records
# are documented, and for each the version 0x20002 file that saving its sets must give:
#   python3 pho_files.py <folder>
# makes v1ffff.pho, v20000.pho, v20001.pho, v20002.pho and <name>_saved.pho beside each. Bare
# observation records of the old layout take the codes 101 (band), 102 (filter band), 103 (catalogue).
import struct
import sys

JUNK = struct.pack("<Q", 0x1122334455667788)  # pointer bytes that a reader must ignore


def text(value, size):
    raw = value.encode()
    assert len(raw) < size
    return raw + b"\0" * (size - len(raw))


def observation(seed, pixel_scale=1.5, mag_dev=0.02, time_first=1.7e9, codes=(5, 6, 7), flags=16):
    rec = text(str(1000 + seed), 50) + text("Ganymed", 50) + text("trk%d" % seed, 50)
    rec += text("12 00 0%d.00" % seed, 50) + text("+10 00 00.0", 50) + b"\0" * 6
    rec += struct.pack("<dddddd", 1.0, 2.0, 3.0, 4.0, 30.0, 30.0)  # motions, exposures (equal)
    rec += struct.pack("<dddddddddd", 180.0 + seed, 10.0, 14.5, 0.3, 0.4, 0.2, 0.05, 5000.0, 50.0, 100.5)
    rec += struct.pack("<dddddd", 200.5, time_first, time_first + 60, pixel_scale, mag_dev, 2.5)
    rec += struct.pack("<d", 6.0)  # photAp
    rec += struct.pack("<iiiii", 12, 3, 7, 1, 1) + struct.pack("<hhhh", *codes, flags)
    rec += b"\1\0\0\0" + JUNK
    assert len(rec) == 480
    return bytearray(rec)


def observation_464(cur):
    # The 0x20002 observation layout: one exposure, ra ... selected 8 bytes earlier, known at 460.
    old = cur[0:296] + cur[304:460] + b"\0" * 8 + cur[468:469] + b"\0" * 3
    assert len(old) == 464
    return old


def bare_as_read(cur, from_old):
    out = bytearray(cur)
    out[432:440] = b"\0" * 8  # photAp
    out[472:480] = b"\0" * 8  # star list reference
    if from_old:
        out[460:468] = struct.pack("<hhhh", 101, 102, 103, 0)
    return bytes(out)


def entry(seed, obs_version=0x20006):
    e = JUNK + text("12:00:0%d" % seed, 48) + text("+10:00:00", 48)
    e += text("2024-03-0%d 01:02:03.4Z" % seed, 32) + text("R", 12) + b"\0" * 100
    doubles = [1.7e9 + seed, 2460000.5 + seed, 2460000.49 + seed] + [10.0 * seed + k for k in range(1, 24)]
    e += struct.pack("<26d", *doubles)
    e += b"\0" * 24 + bytes([1, 1, 1, 0, 1, 1, 1, 0])
    e += struct.pack("<iiiiii", 5, 2, 1, obs_version, 9, 1)
    assert len(e) == 512
    return bytearray(e)


MOVES_1FFFF = [(8, 8, 128), (136, 136, 12), (152, 248, 16), (168, 264, 16), (184, 280, 16), (200, 296, 16),
               (216, 320, 16), (232, 336, 16), (248, 352, 16), (264, 368, 16), (280, 480, 4), (284, 484, 3),
               (288, 488, 4)]
MOVES_20000 = [(0, 0, 432), (432, 480, 4), (436, 484, 3), (440, 488, 16), (456, 504, 8)]


def old_entry(e, version):
    moves, size = (MOVES_1FFFF, 296) if version == 0x1FFFF else (MOVES_20000, 464)
    old = bytearray(size)
    old[0:8] = JUNK
    for frm, to, width in moves:
        old[frm:frm + width] = e[to:to + width]
    return bytes(old)


def as_converted(e, version):
    # What the reader makes of an entry of the version: the fields of the old layout, the rest zero.
    out = bytearray(512)
    if version == 0x20002:
        out[:] = e
    else:
        old = old_entry(e, version)
        moves = MOVES_1FFFF if version == 0x1FFFF else MOVES_20000
        for frm, to, width in moves:
            out[to:to + width] = old[frm:frm + width]
    out[0:8] = b"\0" * 8
    out[500:504] = struct.pack("<i", 0x20006)
    return bytes(out)


def metadata(name):
    m = bytearray(5032)
    m[0:22] = b"OBSERVERS=A. Observer\0"
    m[4064:4064 + len(name)] = name.encode()
    m[4264:4268] = b"0.4m"
    m[4880:4896] = struct.pack("<dd", 47.25, -8.5)
    m[4952] = 1
    m[4964:4972] = struct.pack("<ii", 2, 1)
    m[5008:5012] = struct.pack("<i", 120)
    return bytes(m)


def set_record(meta, stored_has_meta, count_field, points, chart="X12345ABC"):
    rec = struct.pack("<d", 0.25) + text(chart, 256) + b"\0" * 512
    rec += struct.pack("<ddd", 12.3, 3.4, 0.0) + struct.pack("<ii", 1, stored_has_meta)
    if stored_has_meta:
        rec += meta
    rec += struct.pack("<ii", 0, count_field)
    return rec + b"".join(points)


def header(version, count, name, settings):
    out = struct.pack("<iI", version, count) + text(name, 256)
    if settings is not None:
        out += struct.pack("<i", 0x1FFFF) + settings
    return out


def settings(g):
    return b"\0" * 512 + struct.pack("<d", g) + b"\0" * 56


def star():
    return b"\0" * 32 + struct.pack("<ddd", 181.0, 10.5, 13.25) + b"\0" * 88


def make(version):
    # Each file: set 1 with metadata and three points, set 2 stored without metadata and with a
    # negative point count. Returns the file and the file that saving it must give.
    old = version < 0x20002
    e1, e2, e3 = entry(1, 0 if old else 0x20006), entry(2, 0 if old else 0x20006), entry(3, 0 if old else 0x20006)
    pack = (lambda e: old_entry(e, version)) if old else bytes
    accepted = observation(1)                                 # a bare record of the current layout
    refused = observation(2, mag_dev=0.0, time_first=500.0)   # read back as 464 bytes: byte 408 is 0
    if old:
        p1 = pack(e1) + b"\0"
        p2 = pack(e2) + b"\1" + bytes(accepted)
        p3 = pack(e3) + b"\1" + observation_464(refused)
        s1 = as_converted(e1, version) + b"\0"
        s2 = as_converted(e2, version) + b"\1" + bare_as_read(accepted, False) + struct.pack("<i", 0)
        s3 = as_converted(e3, version) + b"\1" + bare_as_read(refused, True) + struct.pack("<i", 0)
    else:
        obs = observation(1)
        p1 = pack(e1) + b"\0"
        p2 = pack(e2) + b"\1" + bytes(obs) + struct.pack("<i", 1) + star()
        p3 = pack(e3) + b"\0"
        s1 = as_converted(e1, version) + b"\0"
        s2 = as_converted(e2, version) + b"\1" + bytes(obs[:472]) + b"\0" * 8 + struct.pack("<i", 1) + star()
        s3 = as_converted(e3, version) + b"\0"
    meta = metadata("Ganymed")
    g = {0x20001: 0.25, 0x20002: 0.3}.get(version)
    has_settings = version > 0x20000
    name = "set%x" % version
    data = header(version, 2, name, settings(g) if has_settings else None)
    data += set_record(meta, 1, 3, [p1, p2, p3]) + set_record(None, 0, -3, [], chart="")
    saved = header(0x20002, 2, name, settings(g if has_settings else 0.15))
    saved += set_record(meta, 1, 3, [s1, s2, s3]) + set_record(b"\0" * 5032, 1, 0, [], chart="")
    return data, saved


folder = sys.argv[1]
for version in (0x1FFFF, 0x20000, 0x20001, 0x20002):
    data, saved = make(version)
    with open("%s/v%x.pho" % (folder, version), "wb") as out:
        out.write(data)
    with open("%s/v%x_saved.pho" % (folder, version), "wb") as out:
        out.write(saved)
