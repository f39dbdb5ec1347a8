#!/usr/bin/env python3
"""Side-by-side benchmark of the client, bench/bare_webview (a plain GTK + WebKitGTK
window) and Debian's chromium in app mode (when installed), all on pages of the
loopback web platform. Each page reports its load event to the platform, which stamps
it; a figure is timed from the harness's exec. Rounds are interleaved (a warm-up, then
--rounds), the order alternating, each launch with a fresh HOME.

Figures, per program (see bench/figures.py for the table):
  B1 exec -> game page load event; the client also through its launcher (its page picks
     a server by itself) -> hand-off -> game page load event
  B2 process-tree PSS and RSS 2 s after the load, and the web processes alive
  B3 CPU (% of a core) per frame per second, and frames per second, over a window of a
     canvas page animating 200 circles (the page counts its frames)
  B4 the client's native start-up path in process (bench/startup_path, Google Benchmark)
     on the demo package and on a 20 MB package
  B5 idle CPU with the game page still
  B6 the script bridge (bench/bridge_bench): a call into a cross-origin frame's function
     and its answer; a page's window.external call reaching the client
  B7 SIGTERM -> exit, after B5: the client's pages leave first (the game page's
     pagehide and unload beacons)

Every value is appended to OUT/runs.jsonl with the run's id and the load average; the
table goes to standard output and OUT/latest.md, the chart to OUT/latest.png.
--candidates runs the client alone under each rendering candidate (bench/candidates.py).
--smoke: one round of the client and the bare program, short windows, no chart, no
chromium; it checks that the harness runs and writes its JSON, nothing about the figures.
"""

import argparse
import collections
import contextlib
import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from lc_testing import proc_tree
from lc_testing.net import free_port
from lc_testing.webplatform import WebPlatform
import candidates
import figures
from programs import Programs, chromium_installed

GAME_PATH = "/game/play?server=12&skey=12&uid=7"
LOGIN_PATH = "/login?go=12"
CANVAS_PATH = "/game/canvas?server=12&skey=12&uid=7"


class Timings:
    def __init__(self, smoke):
        self.settle = 0.5 if smoke else 2.0      # after the load, before memory and CPU
        self.idle = 1.0 if smoke else 10.0       # B5 window
        self.animate = 2.0 if smoke else 10.0    # B3 window
        self.limit = 120 if smoke else 60        # longest wait for a load event


class Recorder:
    """Appends each measured value as one JSON line."""

    def __init__(self, path, run_id):
        self.path, self.run_id = path, run_id
        self.count = 0

    def add(self, program, candidate, round_no, figure, value, unit, **more):
        """`more`: fields of other benchmarks (the engine page, the renderer it ran with)."""
        line = {"run": self.run_id, "time": datetime.datetime.now(datetime.timezone.utc).isoformat(),
                "loadavg": list(os.getloadavg()), "program": program, "candidate": candidate,
                "round": round_no, "figure": figure, "value": value, "unit": unit, **more}
        with open(self.path, "a") as out:
            out.write(json.dumps(line) + "\n")
        self.count += 1


def xserver_pid():
    display = os.environ.get("DISPLAY", "")
    return proc_tree.find_process(b"Xvfb", display.encode()) if display else None


class Bench:
    def __init__(self, args, platform, recorder):
        self.args, self.platform, self.recorder = args, platform, recorder
        self.programs = Programs(args, platform.base)
        self.times = Timings(args.smoke)
        self.xserver = xserver_pid()

    def start(self, program, url, env_extra):
        launch = self.programs.launch(program, url, env_extra)
        log = open(os.path.join(self.args.out, f"{program}.stderr"), "a")
        started = time.time()
        proc = subprocess.Popen(launch.argv, cwd=launch.cwd, env=launch.env, stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        return launch, proc, started

    def wait_load(self, proc, page, token):
        return self.platform.wait_report("load", token, time.monotonic() + self.times.limit,
                                         lambda: proc.poll() is None, page)

    def startup(self, program, candidate, round_no, env_extra):
        """B1, B2 and B5 from one launch on the game page (through the launcher for
        client-handoff). False when the page never loaded."""
        token = f"run={program}-{candidate}-{round_no}-start"
        path = LOGIN_PATH if program == "client-handoff" else GAME_PATH
        launch, proc, started = self.start(program, f"{self.platform.base}{path}&{token}", env_extra)
        try:
            report = self.wait_load(proc, "game", token)
            if report is None:
                return False
            rec = lambda figure, value, unit: self.recorder.add(program, candidate, round_no, figure, value, unit)
            rec("B1 exec to game load", (report["received"] - started) * 1000, "ms")
            if program == "client-handoff":
                logins = self.platform.matching("load", token, "login")
                if logins:
                    rec("B1 exec to launcher page load", (logins[0]["received"] - started) * 1000, "ms")
            time.sleep(self.times.settle)
            pids = proc_tree.tree(proc.pid)
            pss, rss = proc_tree.memory_mib(pids)
            rec("B2 PSS", pss, "MiB")
            rec("B2 RSS", rss, "MiB")
            rec("B2 web processes", proc_tree.web_processes(pids), "")
            before, t0 = proc_tree.cpu_ticks(proc_tree.tree(proc.pid)), time.monotonic()
            time.sleep(self.times.idle)
            after = proc_tree.cpu_ticks(proc_tree.tree(proc.pid))
            rec("B5 idle CPU", 100 * proc_tree.cpu_seconds_between(before, after) / (time.monotonic() - t0), "% core")
            asked = time.monotonic()
            proc.send_signal(signal.SIGTERM)
            with contextlib.suppress(subprocess.TimeoutExpired):
                proc.wait(15)
                rec("B7 SIGTERM to exit", (time.monotonic() - asked) * 1000, "ms")
            return True
        finally:
            proc_tree.stop(proc)
            launch.cleanup()

    def animation(self, program, candidate, round_no, env_extra):
        """B3 from one launch on the canvas page. False when the page never loaded."""
        token = f"run={program}-{candidate}-{round_no}-canvas"
        launch, proc, _ = self.start(program, f"{self.platform.base}{CANVAS_PATH}&{token}", env_extra)
        try:
            if self.wait_load(proc, "canvas", token) is None:
                return False
            time.sleep(self.times.settle)
            # The page reports its frames once a second: the window starts at a report.
            if self.platform.wait_report("frames", token, time.monotonic() + 5, lambda: proc.poll() is None) is None:
                return False
            xs = [self.xserver] if self.xserver else []
            before, xbefore = proc_tree.cpu_ticks(proc_tree.tree(proc.pid)), proc_tree.cpu_ticks(xs)
            first, t0 = self.platform.latest_report("frames", token), time.monotonic()
            time.sleep(self.times.animate)
            after, xafter = proc_tree.cpu_ticks(proc_tree.tree(proc.pid)), proc_tree.cpu_ticks(xs)
            last, wall = self.platform.latest_report("frames", token), time.monotonic() - t0
            rec = lambda figure, value, unit: self.recorder.add(program, candidate, round_no, figure, value, unit)
            cpu = 100 * proc_tree.cpu_seconds_between(before, after) / wall
            fps = 0.0
            if first and last and float(last["args"][1]) > float(first["args"][1]):
                fps = 1000 * (int(last["args"][0]) - int(first["args"][0])) / (
                    float(last["args"][1]) - float(first["args"][1]))
            rec("B3 CPU while animating", cpu, "% core")
            rec("B3 fps", fps, "fps")
            if fps > 0:
                rec("B3 CPU per fps", cpu / fps, "% core/fps")
            if xs:
                rec("B3 X server CPU", 100 * proc_tree.cpu_seconds_between(xbefore, xafter) / wall, "% core")
            return True
        finally:
            proc_tree.stop(proc)
            launch.cleanup()

    def rounds(self, entries, with_startup=True, with_animation=True):
        """entries: (program, candidate, env) tuples, run in alternating order."""
        failures = []
        first = 1 if self.args.smoke else 0  # round 0 warms the caches up, left out of the figures
        for round_no in range(first, self.args.rounds + 1):
            order = entries if round_no % 2 == 0 else list(reversed(entries))
            label = "warm-up" if round_no == 0 else f"round {round_no}"
            for program, candidate, env in order:
                if with_startup and not self.startup(program, candidate, round_no, env):
                    failures.append(f"{program}/{candidate} start-up, {label}")
                if with_animation and program not in ("client-handoff", "client-other") and not self.animation(
                        program, candidate, round_no, env):
                    failures.append(f"{program}/{candidate} animation, {label}")
                print(f"{label:>9}  {program:<15} {candidate:<22} done", flush=True)
        return failures


def native_startup(args, recorder, work):
    """B4: bench/startup_path on the demo package and on a 20 MB one."""
    demo = os.path.join(work, "demo.zip")
    big = os.path.join(work, "big.zip")
    subprocess.run([args.demo_tool, "--out", demo], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "big_package.py"), demo, big], check=True)
    repetitions = "3" if args.smoke else "15"
    for label, package in (("demo package", demo), ("20 MB package", big)):
        result = subprocess.run([args.startup_path, package, "--benchmark_format=json",
                                 f"--benchmark_repetitions={repetitions}",
                                 "--benchmark_min_time=0.05" if args.smoke else "--benchmark_min_time=0.5"],
                                check=True, capture_output=True, text=True)
        for i, entry in enumerate(json.loads(result.stdout)["benchmarks"]):
            if entry.get("run_type") == "iteration":
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[entry["time_unit"]]
                recorder.add("client", "", i + 1, f"B4 start-up path, {label}", entry["real_time"] * scale, "ms")


def bridge(args, recorder, platform):
    """B6: bench/bridge_bench on the framed game page."""
    calls = "20" if args.smoke else "300"
    url = f"{platform.base}/framed?server=12&skey=12&uid=7"
    env = dict(os.environ, HOME=tempfile.mkdtemp(prefix="bench-home-"), NO_AT_BRIDGE="1")
    try:
        result = subprocess.run([args.bridge, url, "/game/", calls], capture_output=True, text=True, env=env,
                                timeout=120)
    finally:
        subprocess.run(["rm", "-rf", env["HOME"]])
    if result.returncode != 0:
        print(result.stderr, file=sys.stderr)
        return False
    for line in result.stdout.splitlines():
        entry = json.loads(line)
        recorder.add("client", "", entry["n"], entry["figure"], entry["ms"], "ms")
    return True


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("client", "bare", "demo-tool", "webplatform", "startup-path", "bridge"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--out", required=True, help="folder of runs.jsonl, the table and the chart")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--candidates", action="store_true", help="the client under each rendering candidate")
    parser.add_argument("--no-chromium", action="store_true")
    parser.add_argument("--other-client", help="another build of the client, measured on start-up beside it")
    args = parser.parse_args(argv)
    for name in ("client", "bare", "demo_tool", "webplatform", "startup_path", "bridge", "out", "other_client"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))  # launches run in other folders
    if args.smoke:
        args.rounds, args.no_chromium = 1, True
    return args


def main(argv):
    args = parse_args(argv)
    kind = "smoke" if args.smoke else "candidates" if args.candidates else "side-by-side"
    failures = []
    with bench_run(args, kind) as run:
        with WebPlatform(args.webplatform, run.package, run.port) as platform:
            bench = Bench(args, platform, run.recorder)
            shown = " ".join(f"{k}={v}" for k, v in bench.programs.bare_env.items()) or "nothing"
            print(f"bench: the bare program gets the client's rendering variables: {shown}", flush=True)
            if args.candidates:
                entries = [("client", name, env) for name, env in candidates.CANDIDATES.items()]
                failures += bench.rounds(entries)
            else:
                entries = [("client", "", {}), ("client-handoff", "", {}), ("bare", "", {})]
                if args.other_client:
                    entries.append(("client-other", "", {}))
                if not args.no_chromium and chromium_installed():
                    entries.append(("chromium", "", {}))
                failures += bench.rounds(entries)
                native_startup(args, run.recorder, run.work)
                if not bridge(args, run.recorder, platform):
                    failures.append("bridge benchmark")

    lines = figures.load(os.path.join(args.out, "runs.jsonl"), run.run_id)
    table = figures.table(lines, run.run_id, kind, args.rounds)
    finish(args, table, kind, lambda chart, path: chart.draw(lines, path, kind), failures, run.recorder)


BenchRun = collections.namedtuple("BenchRun", "run_id recorder work port package")


@contextlib.contextmanager
def bench_run(args, kind):
    """A run: its number, its recorder, and a scratch folder (gone at the end) with the
    demo package made for a loopback platform on a free port."""
    os.makedirs(args.out, exist_ok=True)
    run_id = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    recorder = Recorder(os.path.join(args.out, "runs.jsonl"), run_id)
    print(f"bench: run {run_id} ({kind}), load average {os.getloadavg()[0]:.2f}", flush=True)
    work = tempfile.mkdtemp(prefix="bench-")
    try:
        port = free_port()
        package = os.path.join(work, "config.zip")
        subprocess.run([args.demo_tool, "--out", package, "--platform-port", str(port)], check=True,
                       stdout=subprocess.DEVNULL)
        yield BenchRun(run_id, recorder, work, port, package)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def finish(args, table, kind, draw, failures, recorder):
    """Prints the run's table and, but in a smoke run, keeps it and its chart
    (draw(chart module, path)) as out/bench/<kind>-latest.md|png; says which runs gave no
    figures, and fails a run that measured nothing or a smoke run with a failure."""
    print()
    print(table)
    if not args.smoke:
        with open(os.path.join(args.out, f"{kind}-latest.md"), "w") as out:
            out.write(table + "\n")
        import chart  # matplotlib only where a chart is drawn
        draw(chart, os.path.join(args.out, f"{kind}-latest.png"))
    for failure in failures:
        print(f"bench: no figures from {failure}", file=sys.stderr)
    if recorder.count == 0:
        sys.exit("bench: nothing was measured")
    if args.smoke and failures:
        sys.exit("bench: the smoke run failed")


if __name__ == "__main__":
    main(sys.argv[1:])
