#!/usr/bin/env python3
"""Serves the built browser version on 127.0.0.1 as a good host would: the precompressed copy of a
file (FILE.br, FILE.gz, written by the build) when the request accepts its encoding, with the file's
own type, `Vary: Accept-Encoding` and validators (an ETag per encoding, Last-Modified) that answer a
revalidation with 304. `scripts/play --web` runs it, and the browser tests run the same code.

usage: web_server.py SITE_FOLDER PORT [--log]
PORT 0 takes a free one. The first line printed is "Unstack is served at URL". --log prints one
line per request to standard error: METHOD PATH STATUS ENCODING.
"""

import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
# Best first: brotli packs the wasm a good deal tighter than gzip.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
COMPRESSED_SUFFIXES = tuple(suffix for _, suffix in ENCODINGS)


def accepted(header):
    """The codings an Accept-Encoding header allows (q above 0), lower case; '*' stands for any."""
    allowed, refused = set(), set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for field in fields[1:]:
            if field.lower().startswith("q="):
                try:
                    q = float(field[2:])
                except ValueError:
                    q = 0.0
        (allowed if q > 0 else refused).add(name)
    return allowed, refused


def choose_encoding(header, available):
    allowed, refused = accepted(header)
    for coding, suffix in ENCODINGS:
        if suffix not in available or coding in refused:
            continue
        if coding in allowed or "*" in allowed:
            return coding, suffix
    return None, ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    site = "."
    log_requests = False

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        file = os.path.realpath(os.path.join(self.site, "." + path))
        if file != self.site and not file.startswith(self.site + os.sep):
            return None
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        # The compressed copies are how a file travels, not files of their own.
        if file.endswith(COMPRESSED_SUFFIXES) or not os.path.isfile(file):
            return None
        return file

    def answer(self, send_body):
        file = self.resolve()
        if file is None:
            self.plain(404, b"not found\n", send_body)
            return
        available = {suffix for _, suffix in ENCODINGS if os.path.isfile(file + suffix)}
        coding, suffix = choose_encoding(self.headers.get("Accept-Encoding"), available)
        source = os.stat(file)
        sent = file + suffix
        # A copy older than its file is left over from an earlier build: the file itself is sent.
        if coding and os.stat(sent).st_mtime_ns < source.st_mtime_ns:
            coding, suffix, sent = None, "", file
        size = os.stat(sent).st_size
        # One tag per file version and encoding: a cache that keeps the gzip copy never
        # revalidates it into the brotli one.
        etag = '"%x-%x%s"' % (source.st_mtime_ns, source.st_size, "-" + coding if coding else "")
        modified = email.utils.formatdate(source.st_mtime, usegmt=True)
        if self.not_modified(etag, int(source.st_mtime)):
            self.send_response(304)
            self.common_headers(etag, modified, available)
            self.end_headers()
            self.log_line(304, coding)
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.common_headers(etag, modified, available)
        self.end_headers()
        self.log_line(200, coding)
        if send_body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def not_modified(self, etag, mtime):
        match = self.headers.get("If-None-Match")
        if match is not None:
            tags = [t.strip() for t in match.split(",")]
            return "*" in tags or etag in tags or ("W/" + etag) in tags
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return mtime <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def common_headers(self, etag, modified, available):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        if available:
            self.send_header("Vary", "Accept-Encoding")
        # Every visit asks whether the build changed; an unchanged file costs a 304.
        self.send_header("Cache-Control", "no-cache")

    def plain(self, status, body, send_body):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.log_line(status, None)
        if send_body:
            self.wfile.write(body)

    def log_line(self, status, coding):
        if self.log_requests:
            path = urllib.parse.urlsplit(self.path).path
            print("%s %s %d %s" % (self.command, path, status, coding or "identity"), file=sys.stderr, flush=True)

    def log_message(self, format, *args):
        pass


def main():
    args = [a for a in sys.argv[1:] if a != "--log"]
    if len(args) != 2:
        sys.exit("usage: web_server.py SITE_FOLDER PORT [--log]")
    Handler.site = os.path.realpath(args[0])
    Handler.log_requests = "--log" in sys.argv[1:]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(args[1])), Handler)
    server.daemon_threads = True
    print("Unstack is served at http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
