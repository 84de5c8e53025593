#!/usr/bin/env python3
"""The hall tour's peak resident size when the lists carry long names.

    bench/hall_tour_long_names.py BUILD_DIR [--reply-mb MB] [--plain]

Plays the scripted hall tour (`ironvale run --tour`, as scripts/run-hall.sh
runs it) against the hallservers tool of BUILD_DIR, with a relay between the
game and the servers' HTTP server: it hands every request on and every reply
back, the servers' address in them turned into its own, and it lengthens
every "NN" name of the replies to the competition's group stage ("40103"),
its live battles ("40107") and the leaderboard ("2101") until each reply is
about MB megabytes (10 by default; --plain: names as the servers wrote
them). It prints the peak resident size of the game's process, the number
of replies lengthened and the tour's step count. The names are shown cut to
their first 50 bytes, so the tour's steps read as they do without the relay.
"""
import http.client
import http.server
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

LONG_NAME_REPLIES = {"40103", "40107", "2101"}


def func_of(body):
    """The "FUNC" of an envelope request body ("MSG=" and URL-encoded JSON)."""
    text = body.decode("utf-8", "replace")
    if not text.startswith("MSG="):
        return ""
    try:
        return str(json.loads(urllib.parse.unquote_plus(text[4:])).get("FUNC", ""))
    except (ValueError, AttributeError):
        return ""


def lengthen_names(body, target_bytes):
    """The reply with each "NN" string grown so that the whole is about target_bytes."""
    try:
        document = json.loads(body.decode("utf-8"))
    except ValueError:
        return body, False
    names = []

    def collect(value):
        if isinstance(value, dict):
            for key, member in value.items():
                if key == "NN" and isinstance(member, str):
                    names.append((value, key))
                else:
                    collect(member)
        elif isinstance(value, list):
            for element in value:
                collect(element)

    collect(document)
    if not names:
        return body, False
    extra = max(0, (target_bytes - len(body)) // len(names))
    for holder, key in names:
        holder[key] = holder[key] + " " + "n" * extra
    return json.dumps(document, ensure_ascii=False, separators=(",", ":")).encode("utf-8"), True


class Relay(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, upstream_port, target_bytes):
        super().__init__(("127.0.0.1", 0), RelayHandler)
        self.upstream_port = upstream_port
        self.target_bytes = target_bytes
        self.lengthened = 0
        self.lock = threading.Lock()


class RelayHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def relay(self, method):
        relay = self.server
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length else b""
        headers = {name: value for name, value in self.headers.items()
                   if name.lower() not in ("host", "content-length", "connection")}
        upstream = http.client.HTTPConnection("127.0.0.1", relay.upstream_port, timeout=120)
        upstream.request(method, self.path, body=body if method == "POST" else None, headers=headers)
        answer = upstream.getresponse()
        reply = answer.read()
        upstream.close()
        own = ("127.0.0.1:%d" % relay.server_address[1]).encode()
        reply = reply.replace(("127.0.0.1:%d" % relay.upstream_port).encode(), own)
        if relay.target_bytes and func_of(body) in LONG_NAME_REPLIES:
            reply, lengthened = lengthen_names(reply, relay.target_bytes)
            if lengthened:
                with relay.lock:
                    relay.lengthened += 1
        self.send_response(answer.status)
        for name, value in answer.getheaders():
            if name.lower() not in ("content-length", "transfer-encoding", "connection", "date", "server"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(reply)))
        self.send_header("Connection", "close")
        self.end_headers()
        if method != "HEAD":
            self.wfile.write(reply)
        self.close_connection = True

    def do_GET(self):
        self.relay("GET")

    def do_POST(self):
        self.relay("POST")

    def do_HEAD(self):
        self.relay("HEAD")


def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[0].startswith("--"):
        print(__doc__, file=sys.stderr)
        return 2
    build = arguments[0]
    reply_mb = 10.0
    plain = "--plain" in arguments
    if "--reply-mb" in arguments:
        reply_mb = float(arguments[arguments.index("--reply-mb") + 1])
    work = tempfile.mkdtemp(prefix="ironvale-tour-names-")
    journal = os.path.join(work, "servers.journal")
    orders = os.path.join(work, "servers.orders")
    open(orders, "w").close()
    servers_out = open(os.path.join(work, "servers.out"), "w+")
    servers = subprocess.Popen([os.path.join(build, "tools/hallservers/hallservers"), "--seconds", "300",
                                "--selection", "--journal", journal, "--orders", orders], stdout=servers_out)
    try:
        main_url = ""
        for _ in range(100):
            servers_out.seek(0)
            printed = servers_out.read()
            if re.search(r"^match socket: ", printed, re.M):
                main_url = re.search(r"^main server: (\S+)", printed, re.M).group(1)
                break
            time.sleep(0.1)
        if not main_url:
            print("hallservers gave no address", file=sys.stderr)
            return 1
        address = urllib.parse.urlsplit(main_url)
        relay = Relay(address.port, 0 if plain else int(reply_mb * 1e6))
        threading.Thread(target=relay.serve_forever, daemon=True).start()
        relayed = address._replace(netloc="127.0.0.1:%d" % relay.server_address[1]).geturl()
        game = subprocess.Popen([os.path.join(build, "bin/ironvale"), "run", "--main-server", relayed,
                                 "--servers-journal", journal, "--servers-orders", orders, "--seconds", "180",
                                 "--launch-mode", "1", "--writable", os.path.join(work, "run"), "--tour"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        printed = []
        reader = threading.Thread(target=lambda: printed.append(game.stdout.read()))
        reader.start()
        # The game's own peak, as the system counted it when it ended.
        _, status, usage = os.wait4(game.pid, 0)
        reader.join()
        exit_code = os.waitstatus_to_exitcode(status)
        steps = sum(1 for line in printed[0].decode("utf-8", "replace").splitlines() if line.startswith("  tour: "))
        relay.shutdown()
        print("hall tour%s: peak resident %.1f MB; %d replies lengthened; %d tour steps; exit %d" %
              ("" if plain else " with %.0f MB name lists" % reply_mb, usage.ru_maxrss / 1024.0, relay.lengthened,
               steps, exit_code))
        return 0
    finally:
        servers.terminate()
        servers.wait()
        servers_out.close()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
