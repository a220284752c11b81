#!/usr/bin/env python3
"""Serves the browser build's site on 127.0.0.1 only, until stopped.

    webserve.py SITE_DIR PORT [--not-isolated]

WebAssembly goes out as application/wasm (the browser compiles it while it
downloads), and the page is cross-origin isolated (COOP and COEP), so it
loads the threaded game; with --not-isolated it is not, as on a host that
sends neither header, and the page loads the game without threads. Files are sent as they are on disk, with no
caching beyond revalidation: the service worker keeps the game offline. A
file with a brotli twin beside it (game.wasm.br, written by the build) goes
out as that twin to a browser that takes brotli, as a web server with
precompressed files would send it.
"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        twin = path + ".br"
        if "br" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(twin) or not os.path.isfile(path):
            return super().send_head()
        f = open(twin, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "br")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    isolated = True

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a reload, a killed tab) is no error of the site's.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    args = sys.argv[1:]
    if "--not-isolated" in args:
        args.remove("--not-isolated")
        SiteHandler.isolated = False
    if len(args) != 2:
        sys.exit(__doc__)
    site, port = args[0], int(args[1])
    handler = functools.partial(SiteHandler, directory=site)
    with SiteServer(("127.0.0.1", port), handler) as server:
        print(f"serving {site} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
