#!/usr/bin/python3
"""A web server on loopback addresses for the link check tests and benchmark: one page for each
answer a link can get, and a count of the most requests each host had open at once.

usage: link_test_server.py [--hosts 127.0.0.1,127.0.0.2,...] [--delay MIN_MS-MAX_MS] [--seed N]

Each host listens on a port of its own; the server prints "HOST PORT" for each, then "ready", on
standard output, and serves until it is stopped. --delay makes every page answer after a random time
in that range.

Pages (any of them on any host):
  /ok                      200
  /moved                   301 to /ok
  /moved-308               308 to /moved-308-2, which is 308 to /ok
  /loop                    302 to /loop-2, which is 302 back to /loop
  /temporary-to-missing    302 to /missing
  /missing /gone           404, 410
  /login /forbidden        401, 403
  /slow-down               429
  /error /unavailable      500, 503
  /no-head                 405 to HEAD, 200 to GET
  /never                   takes the request and never answers
  /huge                    405 to HEAD; to GET 200 and a body without end
  /endless-headers         a status line, then header lines without end
  /wait/MS/...             200 after MS milliseconds
  /set-cookie              200 with a cookie
  /headers                 200; its request's headers are kept for /stats
  anything else below /pages/ 200
  /stats                   JSON: the most requests open at once per host and in all, those open
                           now, the bytes the huge page sent, the requests counted (this page is
                           not counted), and the headers of the last request for /headers
"""
import json
import random
import select
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

lock = threading.Lock()
open_now = {}
most_open = {}
stats = {"all_at_once": 0, "huge_bytes": 0, "requests": 0, "headers": {}}
delay_range = None
randomness = random.Random(1)

REDIRECTS = {
    "/moved": (301, "/ok"),
    "/moved-308": (308, "/moved-308-2"),
    "/moved-308-2": (308, "/ok"),
    "/loop": (302, "/loop-2"),
    "/loop-2": (302, "/loop"),
    "/temporary-to-missing": (302, "/missing"),
}
STATUSES = {
    "/ok": 200, "/missing": 404, "/gone": 410, "/login": 401, "/forbidden": 403,
    "/slow-down": 429, "/error": 500, "/unavailable": 503,
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def host(self):
        return (self.headers.get("Host") or "").rsplit(":", 1)[0]

    def answer(self, head):
        path = urlsplit(self.path).path
        if path == "/stats":
            with lock:
                body = json.dumps(dict(stats, most_open=most_open, open_now=sum(open_now.values()))).encode()
            return self.send(200, body=body, head=head)
        self.counted_host = self.host()
        with lock:
            stats["requests"] += 1
            open_now[self.counted_host] = open_now.get(self.counted_host, 0) + 1
            most_open[self.counted_host] = max(most_open.get(self.counted_host, 0), open_now[self.counted_host])
            stats["all_at_once"] = max(stats["all_at_once"], sum(open_now.values()))
        try:
            if delay_range:
                with lock:
                    wait = randomness.uniform(*delay_range)
                time.sleep(wait / 1000.0)
            self.page(path, head)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        finally:
            self.uncount()

    # A request stops counting as open before its answer goes out: the client may send the next one
    # as soon as it has the answer.
    def uncount(self):
        host = getattr(self, "counted_host", None)
        if host is not None:
            self.counted_host = None
            with lock:
                open_now[host] -= 1

    def page(self, path, head):
        if path in REDIRECTS:
            status, target = REDIRECTS[path]
            return self.send(status, headers={"Location": target}, head=head)
        if path in STATUSES:
            extra = {"WWW-Authenticate": 'Basic realm="members"'} if path == "/login" else {}
            return self.send(STATUSES[path], headers=extra, head=head)
        if path == "/no-head":
            return self.send(405 if head else 200, head=head)
        if path == "/never":
            return self.never()
        if path == "/huge":
            return self.send(405, head=True) if head else self.huge()
        if path == "/endless-headers":
            return self.endless_headers()
        if path.startswith("/wait/"):
            time.sleep(int(path.split("/")[2]) / 1000.0)
            return self.send(200, head=head)
        if path == "/set-cookie":
            return self.send(200, headers={"Set-Cookie": "session=secret; Path=/"}, head=head)
        if path == "/headers":
            with lock:
                stats["headers"] = {name.lower(): value for name, value in self.headers.items()}
            return self.send(200, head=head)
        if path.startswith("/pages/"):
            return self.send(200, head=head)
        return self.send(404, head=head)

    def send(self, status, headers=None, body=b"ok\n", head=False):
        self.uncount()
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def client_left(self, seconds):
        readable, _, _ = select.select([self.connection], [], [], seconds)
        if not readable:
            return False
        try:
            return self.connection.recv(1, socket.MSG_PEEK) == b""
        except OSError:
            return True

    def never(self):
        self.close_connection = True
        for _ in range(600):
            if self.client_left(0.1):
                return

    def huge(self):
        self.close_connection = True
        self.uncount()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(1 << 40))
        self.end_headers()
        chunk = b"x" * 65536
        while True:
            self.wfile.write(chunk)
            with lock:
                stats["huge_bytes"] += len(chunk)

    def endless_headers(self):
        self.close_connection = True
        self.wfile.write(b"HTTP/1.1 200 OK\r\n")
        line = b"X-Filler: " + b"y" * 1000 + b"\r\n"
        while True:
            self.wfile.write(line * 64)


def main():
    global delay_range
    hosts = ["127.0.0.1"]
    args = sys.argv[1:]
    while args:
        option = args.pop(0)
        if option == "--hosts":
            hosts = args.pop(0).split(",")
        elif option == "--delay":
            low, high = args.pop(0).split("-")
            delay_range = (float(low), float(high))
        elif option == "--seed":
            randomness.seed(int(args.pop(0)))
        else:
            sys.exit("unknown option " + option)
    servers = []
    for host in hosts:
        server = ThreadingHTTPServer((host, 0), Handler)
        server.daemon_threads = True
        server.request_queue_size = 128
        servers.append(server)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        print(host, server.server_address[1])
    print("ready", flush=True)
    try:
        threading.Event().wait()  # until the test stops the server
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
