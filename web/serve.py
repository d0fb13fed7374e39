#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 only and prints its address.

    python3 web/serve.py PAGE_DIR [PORT]

PORT 0, the default, takes a free port; so does a PORT that is in use.
A file is sent compressed when the browser accepts it and the build left
FILE.br or FILE.gz beside it (web/precompress.mjs), no older than FILE.
Every file may be kept by the browser but is checked again before each use
(Cache-Control: no-cache, with an ETag): an unchanged file costs a short 304,
and the service worker fills its cache from what the visit downloaded.
"""
import errno
import functools
import http.server
import os
import sys

# The encodings the build writes, best first, with the suffix of their files.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The encodings an Accept-Encoding header accepts (q above 0)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, parameters = part.partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name.strip() and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the program while it downloads only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # Kept, but never used unchecked: a rebuilt page is never mixed with an old one.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()   # redirects to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        compressed = self.compressed_file(path)
        if compressed is None:
            try:
                file, encoding = open(path, "rb"), None
            except OSError:
                return super().send_head()
        else:
            file, encoding = compressed
        status = os.fstat(file.fileno())
        # The copy sent, as it is now: a rebuilt file or copy is another tag.
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{encoding or "identity"}"'
        if tag in (t.strip() for t in self.headers.get("If-None-Match", "").split(",")):
            file.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
        self.send_header("ETag", tag)
        self.end_headers()
        return file

    def compressed_file(self, path):
        """(open copy, encoding) of a compressed copy of the file at path to send, or None."""
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            candidate = path + suffix
            if encoding not in accepted or not os.path.isfile(candidate):
                continue
            # A copy older than its file is left from an earlier build.
            if os.path.getmtime(candidate) < os.path.getmtime(path):
                continue
            try:
                return open(candidate, "rb"), encoding
            except OSError:
                continue
        return None

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(PageHandler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
