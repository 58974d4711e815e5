#!/usr/bin/python3
"""Serves the browser build (a static folder) on localhost.

  scripts/web-serve.py [DIR] [--port 8080] [--host 127.0.0.1]

The site needs no special headers (no cross-origin isolation: the build uses no threads); the
server only makes sure .wasm goes out as application/wasm (for streaming compilation) and the
manifest as application/manifest+json, and tells the browser to check for a newer file on each
load so that a rebuilt site is picked up (the service worker still serves it offline).
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript", ".data": "application/octet-stream"})

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("UNSPOOL_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web"))
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    print("Serving %s at http://localhost:%d/  (Ctrl+C stops)" % (os.path.abspath(args.dir), server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
