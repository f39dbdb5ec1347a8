"""A program's process tree read from /proc: its processes, their CPU time and memory,
its web content processes; and stopping it with what it left behind."""

import os
import signal
import subprocess

TICKS = os.sysconf("SC_CLK_TCK")
MIB = 1024 * 1024


def _stat_fields(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


def _parents():
    """{pid: parent pid} of every process."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            parents[int(entry)] = int(_stat_fields(entry)[1])
        except (OSError, IndexError, ValueError):
            continue
    return parents


def _children_by_parent():
    children = {}
    for pid, parent in _parents().items():
        children.setdefault(parent, []).append(pid)
    return children


def tree(root):
    """root and every process below it."""
    children = _children_by_parent()
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_ticks(pids):
    """{pid: user + system clock ticks} of the processes still there."""
    ticks = {}
    for pid in pids:
        try:
            fields = _stat_fields(pid)
            ticks[pid] = int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return ticks


def cpu_seconds(pid):
    """User and system CPU seconds of one process so far."""
    return sum(cpu_ticks([pid]).values()) / TICKS


def cpu_seconds_between(before, after):
    """CPU seconds spent between two cpu_ticks readings (processes new since count from 0)."""
    return sum(t - before.get(pid, 0) for pid, t in after.items()) / TICKS


def memory_mib(pids):
    """(PSS, RSS) in MiB summed over the processes, from smaps_rollup."""
    pss = rss = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    key, _, rest = line.partition(":")
                    if key == "Pss":
                        pss += int(rest.split()[0])
                    elif key == "Rss":
                        rss += int(rest.split()[0])
        except OSError:
            pass
    return pss / 1024, rss / 1024


def _cmdline(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def web_processes(pids):
    """How many processes run page content: WebKit's web processes, chromium's renderers."""
    count = 0
    for pid in pids:
        argv = _cmdline(pid)
        if not argv:
            continue
        # Chromium's zygote children rewrite their command line as one string.
        if os.path.basename(argv[0]).startswith(b"WebKitWebProcess") or b"--type=renderer" in b" ".join(argv):
            count += 1
    return count


def web_process_children(parent):
    """Process ids of the WebKit web processes whose parent is `parent`."""
    found = []
    for pid, ppid in _parents().items():
        if ppid != parent:
            continue
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().startswith("WebKitWebProces"):  # the kernel keeps 15 characters
                    found.append(pid)
        except OSError:
            continue
    return found


def find_process(name_part, arg_part):
    """The first process whose program name holds name_part and one of whose arguments
    is arg_part (the X server of a display), or None."""
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            argv = _cmdline(int(entry))
            if argv and name_part in os.path.basename(argv[0]) and arg_part in argv:
                return int(entry)
    return None


def stop(proc):
    """Asks a program to end (SIGTERM), kills it after 15 s, then kills what it started
    and left behind."""
    pids = tree(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(15)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    for pid in pids[1:]:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
