#!/usr/bin/python3
# Writes a zip package with Python's zipfile: make_package.py OUT.zip ENTRIES.json, where ENTRIES.json
# holds a list of {"name", "data", "mode", "kind"} (kind "file", "dir" or "link"; a link's data is
# its target). Each entry carries its Unix type and mode in the external attributes, as zip
# programs on Unix write them.
import json
import stat
import sys
import zipfile


def main():
    out, entries_path = sys.argv[1], sys.argv[2]
    with open(entries_path, encoding="utf-8") as f:
        entries = json.load(f)
    kinds = {"file": stat.S_IFREG, "dir": stat.S_IFDIR, "link": stat.S_IFLNK}
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for e in entries:
            info = zipfile.ZipInfo(e["name"], date_time=(2024, 1, 2, 3, 4, 6))
            info.create_system = 3  # Unix
            info.external_attr = (kinds[e["kind"]] | e["mode"]) << 16
            if e["kind"] == "dir":
                info.external_attr |= 0x10
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, e["data"].encode("utf-8"))


if __name__ == "__main__":
    main()
