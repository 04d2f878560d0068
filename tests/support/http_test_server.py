#!/usr/bin/env python3
"""A small HTTP(S) server for the web tests, on 127.0.0.1 only.

Prints the port it listens on as the first line of its output, then serves until its standard
input closes (the test ends) or its lifetime runs out, whichever comes first.

  http_test_server.py [--tls [--cert-copy PATH]] [--lifetime SECONDS]

With --tls it serves HTTPS with a certificate made now by openssl and signed by nobody, so a
client that verifies certificates must refuse it, unless it is told to trust the copy of the
certificate that --cert-copy writes. Without openssl it prints "no-tls" and ends.
"""
import gzip
import json
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

NEWS_ICON = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">'
             '<circle cx="12" cy="12" r="10" fill="#E5483F"/></svg>')

hits = {}
hits_lock = threading.Lock()
gzip_cache = {}


def count(key):
    with hits_lock:
        hits[key] = hits.get(key, 0) + 1
        return hits[key]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def reply(self, status=200, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def request_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def do_POST(self):
        self.do_GET()

    do_HEAD = do_PUT = do_PATCH = do_DELETE = do_OPTIONS = do_POST

    def do_GET(self):
        body = self.request_body()
        if self.path.startswith("http://"):  # asked as a proxy
            auth = self.headers.get("Proxy-Authorization")
            text = "proxied " + self.path + (" " + auth if auth else "")
            return self.reply(200, text.encode())
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        key = query.get("key", "")
        route = url.path
        if route == "/echo":
            lines = "".join("%s: %s\n" % pair for pair in self.headers.items())
            text = self.command.encode() + b"\n" + lines.encode("latin-1") + b"\n" + body
            return self.reply(200, text, [("Content-Type", "text/plain"), ("Content-MD5", "md5value")])
        if route == "/count":
            with hits_lock:
                return self.reply(200, str(hits.get(key, 0)).encode())
        if route == "/cookie-start":
            return self.reply(302, b"", [("Set-Cookie", "first=1; Path=/"), ("Location", "/cookie-end")])
        if route == "/cookie-end":
            return self.reply(200, (self.headers.get("Cookie") or "").encode(), [("Set-Cookie", "second=2")])
        if route == "/gzip":
            return self.reply(200, gzip.compress(b"unpacked " * 100), [("Content-Encoding", "gzip")])
        if route == "/big":  # that many bytes as they are
            return self.reply(200, b"a" * int(query.get("bytes", "0")))
        if route == "/gzip-big":  # that many zero bytes once unpacked, a small reply packed
            size = int(query.get("bytes", "0"))
            with hits_lock:
                if size not in gzip_cache:
                    gzip_cache[size] = gzip.compress(bytes(size), compresslevel=9)
                packed = gzip_cache[size]
            return self.reply(200, packed, [("Content-Encoding", "gzip")])
        if route == "/redirect":  # to the address given, as it is
            count(key)
            return self.reply(302, b"", [("Location", query.get("to", "/"))])
        if route == "/meta-to":  # a page whose meta refresh names the address given
            count(key)
            page = '<html><head><meta http-equiv="refresh" content="0; URL=\'%s\'"></head><body>moved</body></html>'
            return self.reply(200, (page % query.get("to", "/")).encode(), [("Content-Type", "text/html")])
        if route == "/empty-once":
            n = count(key)
            return self.reply(200, b"" if n == 1 else b"second answer")
        if route == "/empty":
            count(key)
            return self.reply(200, b"")
        if route == "/slow":
            count(key)
            time.sleep(int(query.get("ms", "3000")) / 1000)
            return self.reply(200, b"late")
        if route == "/loop":
            n = count(key)
            return self.reply(302, b"", [("Location", "/loop?key=" + key + "&n=" + str(n))])
        if route in ("/meta", "/script"):
            n = count(key)
            target = route + "?key=" + key + "&n=" + str(n)
            if route == "/meta":
                page = '<html><head><meta http-equiv="refresh" content="0; URL=\'%s\'"></head><body>%d</body></html>'
            else:
                page = '<html><head><script>location.href="%s";</script></head><body>%d</body></html>'
            return self.reply(200, (page % (target, n)).encode(), [("Content-Type", "text/html")])
        if route == "/gbk":
            page = '<html><head><meta charset="gbk"><title>日志分析</title></head><body>访问统计</body></html>'
            return self.reply(200, page.encode("gbk"), [("Content-Type", "text/html")])
        if route == "/disposition":
            return self.reply(200, b"data", [("Content-Disposition", 'attachment; filename="report.txt"')])
        if route == "/to-file":
            return self.reply(302, b"", [("Location", "/files/%E6%97%A5%E5%BF%97.log")])
        if route.startswith("/news/"):
            return self.news(route, query, key)
        if route.startswith("/files/"):
            return self.reply(200, b"file body")
        if route == "/ip/geo/v1/district":
            return self.district(query.get("ip", ""))
        return self.reply(404, b"not found")

    # The IP-to-district service. Known addresses answer from DISTRICTS; an address starting
    # with "fail" is refused, one starting with "slow" answers after half a second ("slowfail":
    # is refused after half a second), one starting with "text" answers with a page that is no
    # JSON; any other address answers with itself as the district, so a test sees exactly what
    # arrived. Every request counts under "ip:" + ip.
    def district(self, ip):
        count("ip:" + ip)
        if ip.startswith("slow"):
            time.sleep(0.5)
        if ip.startswith("fail") or ip.startswith("slowfail"):
            return self.json_reply({"code": "Failed", "msg": "rate limited"})
        if ip.startswith("text"):
            return self.reply(200, b"<html><body>busy</body></html>", [("Content-Type", "text/html")])
        data = DISTRICTS.get(ip, {"country": "回显", "prov": "", "city": "", "district": ip, "isp": ""})
        return self.json_reply({"code": "Success", "data": data})

    def json_reply(self, value):
        body = json.dumps(value, ensure_ascii=False).encode()
        return self.reply(200, body, [("Content-Type", "application/json; charset=utf-8")])

    # The brand strip's news files under /news/<case>/NewsInfo/ (the case is the strip's storage
    # address); /count?key=news-<case> tells how many of them were asked for.
    NEWS = {
        "replace": (NEWS_ICON, "**今天有新版本"),
        "append": (NEWS_ICON.replace("#E5483F", "#2B7DE9"), "*（新）"),
        "broken": ("<html><body>not an icon</body></html>", "no star here"),
        "unreadable": ("<html><body><p>moved</svg></body></html>", "*"),
    }

    def news(self, route, query, key):
        parts = route.split("/")  # "", "news", case, "NewsInfo", file
        if len(parts) != 5 or parts[3] != "NewsInfo" or parts[4] not in ("icon.svg", "icon.txt"):
            return self.reply(404, b"not found")
        case = parts[2]
        count("news-" + case)
        if case == "slow":
            time.sleep(int(query.get("ms", "5000")) / 1000)
            case = "replace"
        if case not in self.NEWS:
            return self.reply(404, b"not found")
        icon, text = self.NEWS[case]
        body = icon if parts[4] == "icon.svg" else text
        return self.reply(200, body.encode("utf-8"))


DISTRICTS = {
    "1.1.1.1": {"country": "中国", "prov": "广东省", "city": "深圳市", "district": "", "isp": "电信"},
    "2.2.2.2": {"country": "中国", "prov": "北京", "city": "北京", "district": "", "isp": "联通"},
    "3.3.3.3": {"country": " 中国 ", "prov": "  ", "city": "", "district": "", "isp": ""},
    "4.4.4.4": {"country": "", "prov": "", "city": "", "district": "", "isp": "移动"},
    "5.5.5.5": {"country": "", "prov": "", "city": "", "district": "", "isp": ""},
}


def make_certificate(folder):
    if not shutil.which("openssl"):
        return None
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    tls = "--tls" in sys.argv
    lifetime = 110.0
    if "--lifetime" in sys.argv:
        lifetime = float(sys.argv[sys.argv.index("--lifetime") + 1])
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    folder = tempfile.mkdtemp()
    try:
        if tls:
            pair = make_certificate(folder)
            if not pair:
                print("no-tls", flush=True)
                return
            if "--cert-copy" in sys.argv:
                shutil.copyfile(pair[0], sys.argv[sys.argv.index("--cert-copy") + 1])
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*pair)
            server.socket = context.wrap_socket(server.socket, server_side=True)
        print(server.server_address[1], flush=True)

        def stop_when_stdin_closes():
            sys.stdin.read()
            server.shutdown()

        threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
        threading.Timer(lifetime, server.shutdown).start()
        server.serve_forever(poll_interval=0.05)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    os._exit(0)


if __name__ == "__main__":
    main()
