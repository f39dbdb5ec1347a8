#!/usr/bin/env python3
"""Start-up benchmark: exec to the game page's load event, for the client opening the
game window directly (a firstUrl package) and for bare_webview, a plain GTK + WebKitGTK
window of the project's own, on the same page of the loopback web platform. Rounds are
interleaved, the order alternating, each launch with a fresh HOME; the page's load event
is stamped by the platform when the page reports it, the same way for both programs.
Prints each launch, then min / median / max per program and the ratio of the medians.

Usage: startup_bench.py --client PATH --bare PATH --demo-tool PATH --webplatform PATH
                        [--rounds 8] [--json FILE]"""

import argparse
import json
import os
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

GAME_PATH = "/game/play?server=12&skey=12&uid=7"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fetch_json(url):
    with urllib.request.urlopen(url, timeout=10) as reply:
        return json.load(reply)


def wait_for_ready(proc):
    for line in proc.stdout:
        if line.startswith("webplatform: ready"):
            return True
    return False


def launch(argv, cwd, base, token, limit=60):
    """Seconds from exec to the load report of the page whose address holds token."""
    env = dict(os.environ, HOME=tempfile.mkdtemp(prefix="bench-home-"), NO_AT_BRIDGE="1")
    env.setdefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1")
    started = time.time()
    proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + limit
        while time.monotonic() < end:
            for report in fetch_json(base + "/reports"):
                if report.get("name") == "load" and token in report.get("url", ""):
                    return report["received"] - started
            time.sleep(0.01)
        return None
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        subprocess.run(["rm", "-rf", env["HOME"]])


def summary(values):
    return min(values), statistics.median(values), max(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--demo-tool", required=True)
    parser.add_argument("--webplatform", required=True)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--json", help="append each launch as a JSON line to this file")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="bench-")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    package = os.path.join(work, "config.zip")
    subprocess.run([args.demo_tool, "--out", package, "--platform-port", str(port)], check=True)
    platform = subprocess.Popen([sys.executable, args.webplatform, "--package", package, "--port", str(port),
                                 "--frame-port", "0"], stdout=subprocess.PIPE, text=True)
    if not wait_for_ready(platform):
        sys.exit("bench: the web platform did not start")
    results = {"client": [], "bare": []}
    try:
        for round_no in range(args.rounds + 1):  # round 0 warms the caches up
            order = ["client", "bare"] if round_no % 2 == 0 else ["bare", "client"]
            for name in order:
                token = f"run={name}-{round_no}"
                url = f"{base}{GAME_PATH}&{token}"
                if name == "client":
                    subprocess.run([args.demo_tool, "--out", package, "--platform-port", str(port),
                                    "--first-url", url], check=True)
                    seconds = launch([args.client], work, base, token)
                else:
                    seconds = launch([args.bare, url], work, base, token)
                label = "warm-up" if round_no == 0 else f"round {round_no}"
                shown = f"{seconds * 1000:.0f} ms" if seconds is not None else "no load event"
                print(f"{label:>9}  {name:<6}  exec -> page load  {shown}", flush=True)
                if round_no > 0 and seconds is not None:
                    results[name].append(seconds)
                    if args.json:
                        with open(args.json, "a") as out:
                            out.write(json.dumps({"program": name, "round": round_no, "seconds": seconds}) + "\n")
    finally:
        platform.send_signal(signal.SIGTERM)
        platform.wait()
        subprocess.run(["rm", "-rf", work])

    if not results["client"] or not results["bare"]:
        sys.exit("bench: a program never loaded the page")
    print()
    print(f"{'program':<8} {'min':>8} {'median':>8} {'max':>8}   exec -> game page load event")
    for name in ("client", "bare"):
        lo, mid, hi = summary(results[name])
        print(f"{name:<8} {lo * 1000:>6.0f}ms {mid * 1000:>6.0f}ms {hi * 1000:>6.0f}ms")
    ratio = statistics.median(results["client"]) / statistics.median(results["bare"])
    print(f"client / bare (medians): {ratio:.3f}")


if __name__ == "__main__":
    main()
