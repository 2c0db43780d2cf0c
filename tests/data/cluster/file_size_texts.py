"""Prints, as JSON, the size text of every file directly in a folder, from os.path.getsize:
below 1024 bytes "%.0f B", below 1048576 "%.1f KB", else "%.1f MB"."""
import json
import os
import sys


def size_text(size):
    if size < 1024:
        return "%.0f B" % size
    if size < 1048576:
        return "%.1f KB" % (size / 1024.0)
    return "%.1f MB" % (size / 1048576.0)


def main():
    folder = sys.argv[1]
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            out[name] = size_text(os.path.getsize(path))
    print(json.dumps(out))


if __name__ == "__main__":
    main()
