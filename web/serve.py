#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 only and prints its address.

    python3 web/serve.py PAGE_DIR [PORT]

PORT 0, the default, takes a free port; so does a PORT that is in use.
A file is sent compressed when the browser accepts it and the build left
FILE.br or FILE.gz beside it, made from the file as it is now: web/precompress.mjs
writes FILE.sha256, the SHA-256 of the file the copies were made from.
Only files inside PAGE_DIR are served (no link leads out of it), folders are
never listed, and a connection that stays silent is closed.
Every file may be kept by the browser but is checked again before each use
(Cache-Control: no-cache, with an ETag): an unchanged file costs a short 304,
and the service worker fills its cache from what the visit downloaded.
"""
import errno
import functools
import hashlib
import http.server
import os
import sys
import urllib.parse

# The encodings the build writes, best first, with the suffix of their files.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# A client that sends nothing for this long is dropped, so silent
# connections cannot pile up threads.
IDLE_SECONDS = 5
# Connections waiting to be accepted: a burst of a page's requests, with room.
BACKLOG = 128

USAGE = "usage: python3 web/serve.py PAGE_DIR [PORT]   (PORT: 0 to 65535, 0 for any free one)"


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


@functools.lru_cache(maxsize=256)
def content_hash(path, size, mtime_ns, ctime_ns, inode):
    """The SHA-256 of a file, kept for as long as it is the same file (any replacement changes its ctime)."""
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def current_hash(path):
    status = os.stat(path)
    return content_hash(path, status.st_size, status.st_mtime_ns, status.st_ctime_ns, status.st_ino)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the program while it downloads only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}
    timeout = IDLE_SECONDS

    def end_headers(self):
        # Kept, but never used unchecked: a rebuilt page is never mixed with an old one.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def inside_page(self, path):
        """Whether `path`, every link in it followed, lies in the page folder."""
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        return real == root or real.startswith(root + os.sep)

    def send_head(self):
        address = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        if "\0" in address:
            self.send_error(400, "Bad request")
            return None
        path = self.translate_path(self.path)
        index = os.path.join(path, "index.html")
        if not self.inside_page(path) or (os.path.isdir(path) and os.path.exists(index)
                                          and not self.inside_page(index)):
            self.send_error(404, "File not found")
            return None
        compressed = self.compressed_file()
        if compressed is None:
            plain = self.plain_file()
            if plain is None:
                return super().send_head()   # a folder's address redirected, or not found
            (file, path), encoding = plain, None
        else:
            file, encoding, path = compressed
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

    def plain_file(self):
        """(open file, its path) of the file itself to send, or None for what the base class answers."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not self.inside_page(path):
            return None
        try:
            return open(path, "rb"), path
        except OSError:
            return None

    def list_directory(self, path):
        # A folder without an index page is not shown.
        self.send_error(404, "File not found")
        return None

    def compressed_file(self):
        """(open copy, encoding, path of the file itself) of a compressed copy to send, or None."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return None   # the base class redirects to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not self.inside_page(path):
            return None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        if not any(encoding in accepted for encoding, _ in ENCODINGS):
            return None
        try:
            with open(path + ".sha256", encoding="ascii") as recorded:
                made_from = recorded.read().strip()
            # Copies made from another content than the file's are left from an earlier build.
            if not self.inside_page(path + ".sha256") or made_from != current_hash(path):
                return None
        except (OSError, ValueError):
            return None
        for encoding, suffix in ENCODINGS:
            candidate = path + suffix
            if encoding not in accepted or not os.path.isfile(candidate) or not self.inside_page(candidate):
                continue
            try:
                return open(candidate, "rb"), encoding, path
            except OSError:
                continue
        return None

    def log_message(self, format, *args):
        pass


class PageServer(http.server.ThreadingHTTPServer):
    request_queue_size = BACKLOG

    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of a file (a tab closed, a page left) is no fault.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def port_of(text):
    """The port a command line names; None for anything but a decimal from 0 to 65535."""
    if not text.isascii() or not text.isdigit() or len(text) > 5 or int(text) > 65535:
        return None
    return int(text)


def main():
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(USAGE)
        return
    if len(sys.argv) not in (2, 3):
        sys.exit(USAGE)
    port = port_of(sys.argv[2]) if len(sys.argv) == 3 else 0
    if port is None:
        sys.exit(f"{USAGE}\nnot a port: {sys.argv[2][:60]!r}")
    if not os.path.isdir(sys.argv[1]):
        sys.exit(f"{USAGE}\nnot a folder: {sys.argv[1][:60]!r}")
    handler = functools.partial(PageHandler, directory=sys.argv[1])
    try:
        server = PageServer(("127.0.0.1", port), handler)
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            sys.exit(f"cannot listen on 127.0.0.1:{port}: {error.strerror}")
        server = PageServer(("127.0.0.1", 0), handler)
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
