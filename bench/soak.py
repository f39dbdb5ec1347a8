#!/usr/bin/env python3
"""Soak benchmark: the game window (or the bare program) on an engine page that reloads
itself every --reload seconds, for --minutes, with the GM chat button blinking (the chat
page announces a new message as soon as it loads, and nobody opens it). Once a minute it
reads the process tree's RSS and PSS (smaps_rollup), and the page's loads so far.

Prints a line a minute and a summary: the median RSS over minutes 5 to 15 and over the
last ten, the peak, and the slope of a straight line through the samples from minute 5 on
(MiB an hour; every sample in a shorter run).
Every sample goes to OUT/runs.jsonl; the table to OUT/soak-latest.md and the chart to
OUT/soak-latest.png.
"""

import argparse
import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import time

from lc_testing import proc_tree
from lc_testing.net import free_port
from lc_testing.webplatform import WebPlatform
import engine_packages
from engine_bench import PAGES, PREFIX, page_url
from programs import Programs
from side_by_side import Recorder


def slope_per_hour(samples):
    """Least-squares slope of (minute, MiB) samples, in MiB an hour (0 with fewer than two)."""
    if len(samples) < 2:
        return 0.0
    xs, ys = [m for m, _ in samples], [v for _, v in samples]
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    spread = sum((x - mx) ** 2 for x in xs)
    return 60 * sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / spread if spread else 0.0


def median_between(samples, first, last):
    values = [v for m, v in samples if first <= m <= last]
    return f"{statistics.median(values):.0f} MiB" if values else "no samples"


def summary(samples, minutes):
    """The summary lines of (minute, RSS MiB) samples."""
    peak = max(samples, key=lambda s: s[1])
    # The trend leaves the start-up minutes out when the run is long enough to.
    settled = [s for s in samples if s[0] >= 5] if len([s for s in samples if s[0] >= 5]) >= 2 else samples
    return [f"RSS median, minutes 5–15: {median_between(samples, 5, 15)}",
            f"RSS median, last ten minutes ({max(0, minutes - 10)}–{minutes}): "
            f"{median_between(samples, minutes - 10, minutes)}",
            f"RSS peak: {peak[1]:.0f} MiB at minute {peak[0]}",
            f"RSS trend from minute {settled[0][0]}: {slope_per_hour(settled):+.1f} MiB an hour (least squares)"]


class Soak:
    def __init__(self, args, platform, recorder):
        self.args, self.platform, self.recorder = args, platform, recorder
        self.programs = Programs(args, platform.base)
        self.token = f"run=soak-{args.program}-{recorder.run_id}"

    def run(self):
        """[(minute, RSS, PSS, loads)]; exits when the page never starts."""
        args = self.args
        query = f"reload={args.reload:g}&{self.token}"
        launch = self.programs.launch(args.program, page_url(self.platform.base, args.page, query), {})
        log = open(os.path.join(args.out, f"soak-{args.program}.stderr"), "a")
        proc = subprocess.Popen(launch.argv, cwd=launch.cwd, env=launch.env, stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        alive = lambda: proc.poll() is None
        started = time.monotonic()
        try:
            if self.platform.wait_report("engine", self.token, started + 120, alive) is None:
                sys.exit("soak: the page's engine never started")
            if args.program == "client":
                blinking = self.platform.wait_report("call:getNewMsg", "/gm/chat", time.monotonic() + 60, alive)
                print("soak: the GM chat button blinks" if blinking else "soak: the GM chat page sent no message",
                      flush=True)
            samples = []
            for minute in range(args.minutes + 1):
                wait = started + 60 * minute - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                if not alive():
                    sys.exit(f"soak: the program ended at minute {minute}")
                rss_pss = proc_tree.memory_mib(proc_tree.tree(proc.pid))
                loads = len(self.platform.matching("load", self.token))
                samples.append((minute, rss_pss[1], rss_pss[0], loads))
                for figure, value in (("tree RSS", rss_pss[1]), ("tree PSS", rss_pss[0])):
                    self.recorder.add(args.program, "", minute, figure, value, "MiB", page=args.page)
                print(f"minute {minute:3}  RSS {rss_pss[1]:7.1f} MiB  PSS {rss_pss[0]:7.1f} MiB  page loads {loads}",
                      flush=True)
            return samples
        finally:
            proc_tree.stop(proc)
            launch.cleanup()


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("client", "bare", "demo-tool", "webplatform", "pages", "cache", "out"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--minutes", type=int, default=60)
    parser.add_argument("--program", choices=("client", "bare"), default="client")
    parser.add_argument("--page", choices=list(PAGES), default="pixi")
    parser.add_argument("--reload", type=float, default=180, help="seconds between the page's reloads")
    args = parser.parse_args(argv)
    for name in ("client", "bare", "demo_tool", "webplatform", "pages", "cache", "out"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    return args


def main(argv):
    args = parse_args(argv)
    modules = engine_packages.install(args.cache)
    os.makedirs(args.out, exist_ok=True)
    run_id = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    recorder = Recorder(os.path.join(args.out, "runs.jsonl"), run_id)
    print(f"soak: run {run_id}, {args.program} on {args.page} reloading every {args.reload:g} s for "
          f"{args.minutes} min, load average {os.getloadavg()[0]:.2f}", flush=True)
    work = tempfile.mkdtemp(prefix="bench-")
    port = free_port()
    package = os.path.join(work, "config.zip")
    subprocess.run([args.demo_tool, "--out", package, "--platform-port", str(port)], check=True,
                   stdout=subprocess.DEVNULL)
    # The chat page announces a new message once loaded: the game window's button blinks.
    options = ["--static", f"{PREFIX}={args.pages}", "--static", f"{PREFIX}lib/={modules}", "--chat-query",
               "newmsg=0"]
    try:
        with WebPlatform(args.webplatform, package, port, options) as platform:
            samples = Soak(args, platform, recorder).run()
    finally:
        subprocess.run(["rm", "-rf", work])

    rss = [(minute, value) for minute, value, _, _ in samples]
    lines = summary(rss, args.minutes)
    blinking = ", GM chat button blinking" if args.program == "client" else ""
    table = [f"Soak {run_id}: {args.program} on {args.page}, reloading every {args.reload:g} s{blinking}, "
             f"{args.minutes} min", "", "| minute | RSS (MiB) | PSS (MiB) | page loads |", "|---|---|---|---|"]
    table += [f"| {m} | {r:.1f} | {p:.1f} | {n} |" for m, r, p, n in samples]
    text = "\n".join(table + [""] + [f"- {line}" for line in lines])
    print()
    print(text)
    with open(os.path.join(args.out, "soak-latest.md"), "w") as out:
        out.write(text + "\n")
    import chart  # matplotlib only where a chart is drawn
    chart.draw_soak(samples, os.path.join(args.out, "soak-latest.png"),
                    f"{args.program} on {args.page}, reloading every {args.reload:g} s, {run_id}")


if __name__ == "__main__":
    main(sys.argv[1:])
