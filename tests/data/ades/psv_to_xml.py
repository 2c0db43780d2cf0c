#!/usr/bin/python3
"""Converts an ADES PSV file of optical observations into ADES XML, so that the XML schema can
judge it.

  psv_to_xml.py IN.psv OUT.xml

The first line must be "# version=...". Header blocks ("# block" followed by "! key value"
lines) become the obsContext; the first other line names the columns and every further line is
one optical observation. Blank fields are left out, every other field is trimmed, and the
elements of an observation are written in the order the schema's sequence requires. A column
the schema does not know, a row with a different number of fields, or a missing version line
ends the script with status 2 and a message.
"""
import sys
from xml.sax.saxutils import escape

OPTICAL_ORDER = [
    "permID", "provID", "artSat", "trkSub", "obsSubID", "mode", "stn", "sys", "ctr", "pos1",
    "pos2", "pos3", "vel1", "vel2", "vel3", "posCov11", "posCov12", "posCov13", "posCov22",
    "posCov23", "posCov33", "obsTime", "rmsTime", "ra", "dec", "rmsRA", "rmsDec", "rmsCorr",
    "astCat", "mag", "rmsMag", "band", "fltr", "photCat", "photAp", "logSNR", "seeing", "exp",
    "rmsFit", "nStars", "disc", "uncTime", "notes", "remarks",
]


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(2)


def split_fields(line):
    return [field.strip() for field in line.split("|")]


def main():
    if len(sys.argv) != 3:
        fail("usage: psv_to_xml.py IN.psv OUT.xml")
    with open(sys.argv[1], "rb") as f:
        raw = f.read().decode("utf-8")
    lines = raw.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if any("\n" in line or "\r" in line for line in lines):
        fail("lines must end in CR LF")
    if not lines or not lines[0].startswith("# version="):
        fail("the first line must be the version line")
    version = lines[0][len("# version="):].strip()

    blocks = []  # (name, [(key, value)])
    index = 1
    while index < len(lines) and lines[index][:1] in ("#", "!"):
        line = lines[index]
        if line.startswith("#"):
            blocks.append((line[1:].strip(), []))
        else:
            if not blocks:
                fail("a key line before any block: " + line)
            key, _, value = line[1:].strip().partition(" ")
            blocks[-1][1].append((key, value.strip()))
        index += 1
    if index >= len(lines):
        fail("no column line")
    columns = split_fields(lines[index])
    for name in columns:
        if name not in OPTICAL_ORDER:
            fail("unknown column '%s'" % name)

    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ades version="%s">' % escape(version),
           "<obsBlock>", "<obsContext>"]
    for name, pairs in blocks:
        out.append("<%s>" % name)
        for key, value in pairs:
            out.append("<%s>%s</%s>" % (key, escape(value), key))
        out.append("</%s>" % name)
    out.append("</obsContext>")
    out.append("<obsData>")
    for line in lines[index + 1:]:
        values = split_fields(line)
        if len(values) != len(columns):
            fail("row with %d fields under %d columns: %s" % (len(values), len(columns), line))
        row = dict(zip(columns, values))
        out.append("<optical>")
        for name in OPTICAL_ORDER:
            if row.get(name):
                out.append("<%s>%s</%s>" % (name, escape(row[name]), name))
        out.append("</optical>")
    out.append("</obsData>")
    out.append("</obsBlock>")
    out.append("</ades>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


main()
