#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the site on 127.0.0.1, as a plain static host would: each file with its type,
Last-Modified, and 304 for a copy the browser already has. Nothing else is answered.

As a program: serve.py SITE [--port N] serves until Ctrl-C. The browser tests and the
benchmark import Server, which also counts what it sent.
"""

import argparse
import functools
import http.server
import socket
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections kept open, as any real host keeps them; without Nagle's algorithm, which
    # would hold a response's body back for the acknowledgement of its headers.
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def guess_type(self, path):
        for suffix, kind in TYPES.items():
            if str(path).endswith(suffix):
                return kind
        return "application/octet-stream"

    def end_headers(self):
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def setup(self):
        super().setup()
        self.server.opened(self.connection)

    def finish(self):
        self.server.closed(self.connection)
        super().finish()

    def send_response(self, code, message=None):
        self.server.record(self.path, code)
        super().send_response(code, message)

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    """The site folder on 127.0.0.1:port (0: any free port), served from a thread."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, site, port=0, verbose=False):
        super().__init__(("127.0.0.1", port), functools.partial(Handler, directory=str(site)))
        self.verbose = verbose
        self.requests = []
        self._connections = set()
        self._lock = threading.Lock()
        self._thread = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}/"

    def record(self, path, code):
        with self._lock:
            self.requests.append((path, code))

    def opened(self, connection):
        with self._lock:
            self._connections.add(connection)

    def closed(self, connection):
        with self._lock:
            self._connections.discard(connection)

    def taken(self):
        """The requests answered since the last call: (path, status) pairs."""
        with self._lock:
            requests, self.requests = self.requests, []
        return requests

    def start(self):
        self._thread = threading.Thread(target=self.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        """Stops as a host that is gone: the connections a browser keeps open close too."""
        self.shutdown()
        self.server_close()
        with self._lock:
            for connection in self._connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass  # closed by the browser meanwhile
        self._thread.join()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", help="the site folder, build/web/site")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    server = Server(args.site, args.port, verbose=True)
    print(f"Serving {args.site} at {server.url} (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
