#!/usr/bin/env python3
"""Writes the site's service worker from its template: BUILD becomes a hash of every other file of
the site (names and bytes), FILES their list and DIGESTS each one's SHA-256, so that a build with any
file changed is a new worker with a cache of its own, a build with none changed is the same worker,
and the worker can tell this build's bytes from an older build's copy in the browser's cache. The
precompressed copies (FILE.gz, FILE.br) are how a file travels, not files of the site.

usage: stamp_worker.py TEMPLATE SITE_FOLDER
"""

import hashlib
import json
import os
import sys

WORKER = "sw.js"


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER and not name.endswith((".part", ".gz", ".br")):
                files.append(path)
    return sorted(files)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: stamp_worker.py TEMPLATE SITE_FOLDER")
    template, site = sys.argv[1], sys.argv[2]
    files = site_files(site)
    for needed in ("index.html", "unstack.js", "unstack.wasm"):
        if needed not in files:
            sys.exit("stamp_worker.py: %s has no %s" % (site, needed))
    digest = hashlib.sha256()
    digests = {}
    for path in files:
        with open(os.path.join(site, path), "rb") as f:
            data = f.read()
        digest.update(path.encode() + b"\0" + str(len(data)).encode() + b"\0" + data)
        digests[path] = hashlib.sha256(data).hexdigest()
    digests["./"] = digests["index.html"]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    # The page is asked for by its folder's address as well as by its name.
    listed = ["./"] + files
    for placeholder, value in (('"@UNSTACK_BUILD@"', json.dumps(digest.hexdigest()[:20])),
                               ('["@UNSTACK_FILES@"]', json.dumps(listed)),
                               ('{"@UNSTACK_DIGESTS@": ""}', json.dumps(digests, sort_keys=True))):
        if placeholder not in text:
            sys.exit("stamp_worker.py: %s has no %s" % (template, placeholder))
        text = text.replace(placeholder, value)
    out = os.path.join(site, WORKER)
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
