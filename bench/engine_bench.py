#!/usr/bin/env python3
"""Engine benchmark: pages of the project's own on three game engines from the npm
registry (bench/engines/: PixiJS with 3,000 sprites, Phaser with 300 arcade physics
bodies, three.js with 200 lit meshes casting shadows; PixiJS and Phaser also forced onto
their canvas renderer), each on a 960 x 600 stage, run by the client under each rendering
candidate (bench/candidates.py), by bench/bare_webview (given the client's rendering
variables) and by chromium in app mode when installed, interleaved: a warm-up round, then
--rounds, the order alternating, each launch with a fresh HOME.

The engines are installed at run time into --cache (bench/engine_packages.py). The
loopback platform serves the pages and the engines under /game/bench/ and collects what
the pages report: the renderer the engine runs with, and once a second the frames drawn
and the intervals between them. Per launch, over --seconds of animation after a settling
time: frames per second, CPU of the process tree (% of a core) and per frame drawn (ms),
frame-time p95 and p99 (ms), and PSS and RSS of the process tree at the window's end.

Every value goes to OUT/runs.jsonl (its page and renderer with it); the table to
standard output and OUT/engines-latest.md, the chart to OUT/engines-latest.png.
--smoke: one round, short windows, no chart; it checks that the harness runs.
"""

import argparse
import os
import subprocess
import sys
import time

from lc_testing import proc_tree
from lc_testing.webplatform import WebPlatform
import candidates
import engine_packages
import figures
from programs import Programs, chromium_installed
from side_by_side import bench_run, finish, xserver_pid

PREFIX = "/game/bench/"
# Label -> (page file, query, the page's LC_PAGE).
PAGES = {
    "pixi": ("pixi.html", "", "pixi"),
    "pixi canvas": ("pixi.html", "renderer=canvas", "pixi"),
    "phaser": ("phaser.html", "", "phaser"),
    "phaser canvas": ("phaser.html", "renderer=canvas", "phaser"),
    "three": ("three.html", "", "three"),
}


def page_url(base, label, token):
    file, query, _ = PAGES[label]
    return f"{base}{PREFIX}{file}?" + "&".join(part for part in (query, token) if part)


def percentile(values, share):
    """Nearest-rank percentile of values (share in 0..1)."""
    ordered = sorted(values)
    return ordered[max(0, min(len(ordered) - 1, int(round(share * len(ordered))) - 1))]


def frames_between(reports, first, last):
    """(frames drawn, page milliseconds, frame intervals) from the "frames" report `first`
    to `last`: the intervals those after `first` carry."""
    clock = lambda report: float(report["args"][1])
    frames = int(last["args"][0]) - int(first["args"][0])
    intervals = [float(value) for report in reports if clock(first) < clock(report) <= clock(last)
                 for value in report["args"][2].split()]
    return frames, clock(last) - clock(first), intervals


class Timings:
    def __init__(self, smoke, seconds):
        self.settle = 1.0 if smoke else 3.0      # after the engine starts, before the window
        self.animate = 3.0 if smoke else seconds
        self.limit = 120 if smoke else 60        # longest wait for a load event or the engine


class EngineBench:
    def __init__(self, args, platform, recorder):
        self.args, self.platform, self.recorder = args, platform, recorder
        self.programs = Programs(args, platform.base)
        self.times = Timings(args.smoke, args.seconds)
        self.xserver = xserver_pid()

    def measure(self, program, candidate, label, round_no, env_extra):
        """One launch on one engine page. False when the page never loaded or its engine
        never said how it runs."""
        token = f"run={program}-{candidate}-{label.replace(' ', '-')}-{round_no}"
        launch = self.programs.launch(program, page_url(self.platform.base, label, token), env_extra)
        log = open(os.path.join(self.args.out, f"{program}.stderr"), "a")
        proc = subprocess.Popen(launch.argv, cwd=launch.cwd, env=launch.env, stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        alive = lambda: proc.poll() is None
        try:
            deadline = time.monotonic() + self.times.limit
            tag = PAGES[label][2]
            engine = self.platform.wait_report("engine", token, deadline, alive, tag)
            if engine is None:
                return False
            renderer = engine["args"][1]
            rec = lambda figure, value, unit: self.recorder.add(program, candidate, round_no, figure, value, unit,
                                                               page=label, renderer=renderer)
            time.sleep(self.times.settle)
            if self.platform.wait_report("frames", token, time.monotonic() + 5, alive) is None:
                return False
            xs = [self.xserver] if self.xserver else []
            before, xbefore = proc_tree.cpu_ticks(proc_tree.tree(proc.pid)), proc_tree.cpu_ticks(xs)
            first, t0 = self.platform.latest_report("frames", token), time.monotonic()
            time.sleep(self.times.animate)
            pids = proc_tree.tree(proc.pid)
            after, xafter = proc_tree.cpu_ticks(pids), proc_tree.cpu_ticks(xs)
            last, wall = self.platform.latest_report("frames", token), time.monotonic() - t0
            pss, rss = proc_tree.memory_mib(pids)
            cpu_seconds = proc_tree.cpu_seconds_between(before, after)
            rec("CPU", 100 * cpu_seconds / wall, "% core")
            if xs:
                rec("X server CPU", 100 * proc_tree.cpu_seconds_between(xbefore, xafter) / wall, "% core")
            rec("PSS", pss, "MiB")
            rec("RSS", rss, "MiB")
            frames, page_ms, intervals = frames_between(self.platform.matching("frames", token), first, last)
            if renderer != "none" and frames > 0 and page_ms > 0:
                rec("fps", 1000 * frames / page_ms, "fps")
                rec("CPU per frame", 1000 * cpu_seconds / frames, "ms")
                rec("frame time p95", percentile(intervals, 0.95), "ms")
                rec("frame time p99", percentile(intervals, 0.99), "ms")
            return True
        finally:
            proc_tree.stop(proc)
            launch.cleanup()

    def rounds(self, entries, labels):
        """entries: (program, candidate, env); every one on every page, the order
        alternating from round to round."""
        failures = []
        first = 1 if self.args.smoke else 0  # round 0 warms the caches up, left out of the figures
        runs = [(label, entry) for label in labels for entry in entries]
        for round_no in range(first, self.args.rounds + 1):
            order = runs if round_no % 2 == 0 else list(reversed(runs))
            name = "warm-up" if round_no == 0 else f"round {round_no}"
            for label, (program, candidate, env) in order:
                ok = self.measure(program, candidate, label, round_no, env)
                if not ok:
                    failures.append(f"{program}/{candidate} on {label}, {name}")
                print(f"{name:>9}  {label:<14} {program:<9} {candidate:<28} {'done' if ok else 'FAILED'}",
                      flush=True)
        return failures


def chosen(names, known, what):
    picked = [name.strip() for name in names.split(",") if name.strip()] if names else list(known)
    unknown = [name for name in picked if name not in known]
    if unknown:
        sys.exit(f"bench: unknown {what} {', '.join(unknown)}; known: {', '.join(known)}")
    return picked


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("client", "bare", "demo-tool", "webplatform", "pages", "cache", "out"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0, help="the animation window of each launch")
    parser.add_argument("--candidates", help="comma-separated rendering candidates (default: all)")
    parser.add_argument("--engine-pages", help="comma-separated pages (default: all): " + ", ".join(PAGES))
    parser.add_argument("--no-chromium", action="store_true")
    parser.add_argument("--smoke", action="store_true")
    args = parser.parse_args(argv)
    for name in ("client", "bare", "demo_tool", "webplatform", "pages", "cache", "out"):
        setattr(args, name, os.path.abspath(getattr(args, name)))  # launches run in other folders
    if args.smoke:
        args.rounds = 1
    return args


def main(argv):
    args = parse_args(argv)
    names = chosen(args.candidates, candidates.CANDIDATES, "candidate")
    labels = chosen(args.engine_pages, PAGES, "page")
    modules = engine_packages.install(args.cache)
    with bench_run(args, "engines") as run:
        static = ["--static", f"{PREFIX}={args.pages}", "--static", f"{PREFIX}lib/={modules}"]
        with WebPlatform(args.webplatform, run.package, run.port, static) as platform:
            bench = EngineBench(args, platform, run.recorder)
            shown = " ".join(f"{k}={v}" for k, v in bench.programs.bare_env.items()) or "nothing"
            print(f"bench: the bare program gets the client's rendering variables: {shown}", flush=True)
            entries = [("client", name, candidates.CANDIDATES[name]) for name in names] + [("bare", "", {})]
            if not args.no_chromium and chromium_installed():
                entries.append(("chromium", "", {}))
            failures = bench.rounds(entries, labels)

    lines = figures.load(os.path.join(args.out, "runs.jsonl"), run.run_id)
    table = figures.engines_table(lines, run.run_id, args.rounds, labels, names)
    finish(args, table, "engines", lambda chart, path: chart.draw_engines(lines, path, labels, names), failures,
           run.recorder)


if __name__ == "__main__":
    main(sys.argv[1:])
