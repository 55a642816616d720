#!/usr/bin/env python3
"""Fails when a program of ours links libcurl again, or opens it with no collector set.

libcurl is opened at run time only when the analytics have a collector (platform/analytics/
CurlLibrary); linked, it would bring its TLS, Kerberos and LDAP tree into every start. Each
argument is a program; the first (the tool) is also run, and what its loader opens is read.
"""
import os
import subprocess
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main(programs):
    for program in programs:
        direct = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=True).stdout
        if "libcurl" in direct:
            fail(program + " names libcurl in its dynamic section:\n" + direct)
        tree = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
        if "libcurl" in tree:
            fail(program + " loads libcurl through a library it links:\n" + tree)
    tool = programs[0]
    env = dict(os.environ, LD_DEBUG="files")
    run = subprocess.run([tool, "rng", "--seed", "1"], capture_output=True, text=True, env=env)
    if run.returncode != 0:
        fail(tool + " rng failed: " + run.stderr[-2000:])
    opened = [line for line in run.stderr.splitlines() if "file=" in line]
    if not opened:
        fail("the loader's report of " + tool + " is empty; LD_DEBUG was not honoured")
    if any("libcurl" in line for line in opened):
        fail(tool + " rng opened libcurl with no collector set")
    print("no libcurl in " + ", ".join(programs))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        fail("usage: check_no_http_client.py TOOL [PROGRAM...]")
    main(sys.argv[1:])
