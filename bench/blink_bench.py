#!/usr/bin/env python3
"""Blink benchmark: the CPU time the client's own process (the game window; the web
processes are not counted) spends over a window of seconds while its GM chat button
blinks, on the demo package and on the demo package with its style.png enlarged to
1024 x 1024 (more to decode if the pictures were reloaded each tick). Each case is launched several times; the figure is the median, in
per cent of one core. Then blink_tick (when built) compares one tick's pictures reloaded
and cut with the same pictures kept and copied.

Usage: blink_bench.py --client PATH --demo-tool PATH --webplatform PATH
                      [--blink-tick PATH] [--seconds 20] [--rounds 3]"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

from lc_testing import proc_tree
from lc_testing.net import free_port
from lc_testing.package import read_items, write_items
from lc_testing.webplatform import WebPlatform

GAME_PATH = "/game/play?server=12&skey=12&uid=7"


def big_style(package, out):
    """A copy of the package whose style.png is enlarged to 1024 x 1024 (clear pixels
    added at the right and bottom; every picture keeps its place)."""
    with tempfile.TemporaryDirectory() as tmp:
        items = read_items(package)
        src, dst = os.path.join(tmp, "s.png"), os.path.join(tmp, "b.png")
        with open(src, "wb") as f:
            f.write(items["config/style.png"])
        subprocess.run(["convert", src, "-background", "none", "-gravity", "NorthWest", "-extent", "1024x1024",
                        "PNG32:" + dst], check=True)
        with open(dst, "rb") as f:
            items["config/style.png"] = f.read()
        write_items(out, items)


def measure(args, package_dir, platform):
    env = dict(os.environ, HOME=tempfile.mkdtemp(prefix="bench-home-"), NO_AT_BRIDGE="1")
    env.setdefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1")
    platform.clear_reports()
    proc = subprocess.Popen([args.client], cwd=package_dir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        wanted = "call:getNewMsg"
        end = time.monotonic() + 60
        while not any(r.get("page") == "chat" and r.get("name") == wanted for r in platform.reports()):
            if time.monotonic() > end or proc.poll() is not None:
                return None
            time.sleep(0.1)
        time.sleep(2.0)  # past the page's own start
        before, started = proc_tree.cpu_seconds(proc.pid), time.monotonic()
        time.sleep(args.seconds)
        return 100.0 * (proc_tree.cpu_seconds(proc.pid) - before) / (time.monotonic() - started)
    finally:
        proc_tree.stop(proc)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--demo-tool", required=True)
    parser.add_argument("--webplatform", required=True)
    parser.add_argument("--blink-tick")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    for name in ("client", "demo_tool", "webplatform", "blink_tick"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))

    results = {}
    with tempfile.TemporaryDirectory() as work:
        port = free_port()
        demo_dir, big_dir = os.path.join(work, "demo"), os.path.join(work, "big")
        os.makedirs(demo_dir)
        os.makedirs(big_dir)
        demo = os.path.join(demo_dir, "config.zip")
        subprocess.run([args.demo_tool, "--out", demo, "--platform-port", str(port),
                        "--first-url", f"http://127.0.0.1:{port}{GAME_PATH}"], check=True)
        big_style(demo, os.path.join(big_dir, "config.zip"))
        # The chat page announces a new message at once after it loads.
        with WebPlatform(args.webplatform, demo, port, ["--chat-query", "newmsg=0"]) as platform:
            cases = [("demo style.png, blinking", demo_dir), ("1024 x 1024 style.png, blinking", big_dir)]
            for label, directory in cases:
                figures = [measure(args, directory, platform) for _ in range(args.rounds)]
                figures = [f for f in figures if f is not None]
                results[label] = figures
                shown = ", ".join(f"{f:.2f}" for f in figures)
                median = f"{statistics.median(figures):.2f} %" if figures else "no figure"
                print(f"{label:34} median {median} of one core over {args.seconds:g} s  ({shown})", flush=True)
        if args.blink_tick and os.path.exists(args.blink_tick):
            for label, directory in cases:
                print(f"one tick's pictures, {label.split(',')[0]}:", flush=True)
                subprocess.run([args.blink_tick, os.path.join(directory, "config.zip"),
                                "--benchmark_min_time=0.5"], check=False)


if __name__ == "__main__":
    main()
