#!/usr/bin/env python3
"""Writes the precompressed copies of the site's big files beside them: FILE.gz (gzip -9 -n, so the
same bytes give the same copy) and FILE.br (brotli at its best, when brotli is installed). A host
sends a copy in place of its file to a browser that accepts the encoding; the copies are never files
of the site of their own. Images that are compressed already, small files and files that would
hardly shrink get none, and a copy left from an earlier build whose file is gone or changed is
replaced or removed.

usage: compress_site.py SITE_FOLDER
"""

import os
import shutil
import subprocess
import sys

# Below this a file fits in a packet or two either way.
MIN_SIZE = 2048
# A copy must save at least a tenth of its file to be worth the decoding.
MAX_RATIO = 0.9
SKIPPED = (".png", ".jpg", ".jpeg", ".webp", ".gz", ".br")


def compressors():
    found = [(".gz", [shutil.which("gzip") or sys.exit("compress_site.py: no gzip"), "-9", "-n", "-c"])]
    brotli = shutil.which("brotli")
    if brotli:
        found.append((".br", [brotli, "-q", "11", "-c"]))
    else:
        print("compress_site.py: no brotli here, so the site gets gzip copies only", file=sys.stderr)
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compress_site.py SITE_FOLDER")
    site = sys.argv[1]
    tools = compressors()
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith((".gz", ".br")):
                # A copy whose file has gone goes too.
                if not os.path.isfile(path[:-3]):
                    os.remove(path)
                continue
            if name.endswith(".part"):
                continue
            source = os.stat(path)
            wanted = source.st_size >= MIN_SIZE and not name.lower().endswith(SKIPPED)
            for suffix, command in tools:
                copy = path + suffix
                if not wanted:
                    if os.path.exists(copy):
                        os.remove(copy)
                    continue
                if os.path.exists(copy) and os.stat(copy).st_mtime_ns >= source.st_mtime_ns:
                    continue
                with open(path, "rb") as f:
                    packed = subprocess.run(command, stdin=f, stdout=subprocess.PIPE, check=True).stdout
                if len(packed) > MAX_RATIO * source.st_size:
                    if os.path.exists(copy):
                        os.remove(copy)
                    continue
                with open(copy + ".part", "wb") as f:
                    f.write(packed)
                os.replace(copy + ".part", copy)


if __name__ == "__main__":
    main()
