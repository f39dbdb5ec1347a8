"""The benchmark's figures from its JSON lines: min / median / max per figure and
program, and the ratios of the client's medians to the bare program's and chromium's."""

import json
import statistics

PROGRAMS = ("client", "client-handoff", "client-other", "bare", "chromium")
HEADINGS = {"client": "client", "client-handoff": "client via launcher", "client-other": "other client build",
            "bare": "bare WebKitGTK", "chromium": "chromium"}


def load(path, run_id):
    with open(path) as f:
        lines = [json.loads(line) for line in f if line.strip()]
    return [line for line in lines if line["run"] == run_id and line["round"] > 0]


def series(lines):
    """{(figure, program or 'client/<candidate>'): [values]}, figures in first-seen order."""
    found = {}
    for line in lines:
        program = line["program"] + (f"/{line['candidate']}" if line.get("candidate") else "")
        found.setdefault((line["figure"], line["unit"]), {}).setdefault(program, []).append(line["value"])
    return found


def summary(values):
    return min(values), statistics.median(values), max(values)


def cell(values):
    if not values:
        return ""
    lo, mid, hi = summary(values)
    digits = 0 if mid >= 100 else 1 if mid >= 10 else 2
    return f"{mid:.{digits}f} ({lo:.{digits}f}–{hi:.{digits}f})"


def ratio(values, against):
    if not values or not against or statistics.median(against) == 0:
        return ""
    return f"{statistics.median(values) / statistics.median(against):.2f}"


def table(lines, run_id, kind, rounds):
    data = series(lines)
    programs = [p for p in PROGRAMS if any(p in by for by in data.values())]
    programs += sorted({p for by in data.values() for p in by} - set(programs))
    load = [line["loadavg"][0] for line in lines]
    head = (f"Run {run_id} ({kind}); median (min–max) of {rounds} interleaved rounds; "
            f"load average (1 min) during the run {min(load, default=0):.2f}–{max(load, default=0):.2f}\n\n")
    if kind == "candidates":
        return head + candidates_table(data, programs)
    columns = ["figure", "unit"] + [HEADINGS.get(p, p) for p in programs]
    has_ratios = True
    if has_ratios:
        columns += ["client / bare", "client / chromium"]
    rows = ["| " + " | ".join(columns) + " |", "|" + "---|" * len(columns)]
    for (figure, unit), by in data.items():
        row = [figure, unit] + [cell(by.get(p, [])) for p in programs]
        if has_ratios:
            row += [ratio(by.get("client"), by.get("bare")), ratio(by.get("client"), by.get("chromium"))]
        rows.append("| " + " | ".join(row) + " |")
    return head + "\n".join(rows)


def candidates_table(data, programs):
    """One row per candidate, one column per figure (the client under each)."""
    keys = list(data)
    columns = ["candidate"] + [f"{figure} ({unit})" if unit else figure for figure, unit in keys]
    rows = ["| " + " | ".join(columns) + " |", "|" + "---|" * len(columns)]
    for program in programs:
        rows.append("| " + " | ".join([program.split("/", 1)[-1]] + [cell(data[k].get(program, [])) for k in keys])
                    + " |")
    return "\n".join(rows)
