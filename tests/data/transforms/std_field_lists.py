# Writes the two standard-field list files with struct.pack, laid out field by field as the
# records are documented: python3 std_field_lists.py <fields file> <stars file> [version]
import struct
import sys

version = int(sys.argv[3], 0) if len(sys.argv) > 3 else 0x20001


def text(value, size):
    raw = value.encode()
    return raw + b"\0" * (size - len(raw))


def field(id_, name, ra, dec, fov, count, actual):
    rec = text(id_, 64) + text(name, 256) + struct.pack("<dddii", ra, dec, fov, count, actual)
    rec += b"\0" * (32 + 4 + 16 + 4)
    assert len(rec) == 408
    return rec


def star(field_id, field_name, auid, label, ra, dec, u, b, v, r, i, eu, eb, ev, er, ei):
    rec = text(field_id, 20) + text(field_name, 30) + text(auid, 40) + text(label, 30)
    rec += struct.pack("<ddddd", ra, dec, u, b, v) + b"\0" * 8 + struct.pack("<dd", r, i)
    rec += struct.pack("<ddddd", eu, eb, ev, er, ei)
    rec += struct.pack("<dd", 0, 0) + b"\0" * 8  # x, y, onImage and fill: working values
    rec += struct.pack("<dddddddddd", *([0.0] * 10))  # Sloan magnitudes and errors
    rec += b"\0" * 56
    assert len(rec) == 384
    return rec


fields = [field("SA98", "Landolt SA 98", 102.9, -0.3, 30.0, 120, 118),
          field("M67", "M 67", 132.825, 11.8, 43.4, 60, 0)]
stars = [star("SA98", "Landolt SA 98", "000-BBC-123", "118", 102.95, -0.21,
              -99, 12.5, 12.0, 11.71, 11.4, -99, 0.012, 0.008, 0.01, 0.015),
         star("M67", "M 67", "000-BCD-456", "105", 132.81, 11.79,
              13.1, 12.9, 12.3, 12.0, 11.6, 0.03, 0.02, 0.01, 0.02, 0.02)]
with open(sys.argv[1], "wb") as out:
    out.write(struct.pack("<Ii", version, len(fields)) + b"".join(fields))
with open(sys.argv[2], "wb") as out:
    out.write(struct.pack("<Ii", version, len(stars)) + b"".join(stars))
