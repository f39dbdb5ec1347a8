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


def program_key(line):
    """The program of a JSON line, with its candidate when it has one: client/<candidate>."""
    return line["program"] + (f"/{line['candidate']}" if line.get("candidate") else "")


def series(lines):
    """{(figure, program or 'client/<candidate>'): [values]}, figures in first-seen order."""
    found = {}
    for line in lines:
        program = program_key(line)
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


# The engine benchmark's columns, in order.
ENGINE_FIGURES = (("fps", "fps"), ("CPU per frame", "ms"), ("frame time p95", "ms"), ("frame time p99", "ms"),
                  ("PSS", "MiB"), ("CPU", "% core"))


def engine_rows(lines, pages_order, candidates_order):
    """{page: {program or 'client/<candidate>': (renderers seen, {figure: [values]})}}, the
    pages in the order given, then the client under each candidate in the order given,
    the other programs after it."""
    programs_order = [f"client/{name}" for name in candidates_order] + list(PROGRAMS)
    place = lambda order, key: order.index(key) if key in order else len(order)
    lines = sorted(lines, key=lambda line: (place(pages_order, line["page"]), place(programs_order, program_key(line))))
    pages = {}
    for line in lines:
        renderers, values = pages.setdefault(line["page"], {}).setdefault(program_key(line), ([], {}))
        if line["renderer"] not in renderers:
            renderers.append(line["renderer"])
        values.setdefault(line["figure"], []).append(line["value"])
    return pages


def engines_table(lines, run_id, rounds, pages_order=(), candidates_order=()):
    """One row per engine page and program: the renderer the engine ran with, the figures,
    the client's fps and CPU per frame against chromium's on the same page, and its fps
    against the bare program's."""
    load = [line["loadavg"][0] for line in lines]
    head = (f"Run {run_id} (engines); median (min–max) of {rounds} interleaved rounds; "
            f"load average (1 min) during the run {min(load, default=0):.2f}–{max(load, default=0):.2f}\n\n")
    columns = (["page", "program", "renderer"] + [f"{figure} ({unit})" for figure, unit in ENGINE_FIGURES]
               + ["fps / chromium", "CPU per frame / chromium", "fps / bare"])
    rows = ["| " + " | ".join(columns) + " |", "|" + "---|" * len(columns)]
    for page, programs in engine_rows(lines, list(pages_order), list(candidates_order)).items():
        chromium = programs.get("chromium", ([], {}))[1]
        bare = programs.get("bare", ([], {}))[1]
        for program, (renderers, values) in programs.items():
            name = program.split("/", 1)
            shown = f"client ({name[1]})" if len(name) > 1 else HEADINGS.get(program, program)
            ratios = ["", "", ""] if name[0] != "client" else [
                ratio(values.get("fps"), chromium.get("fps")),
                ratio(values.get("CPU per frame"), chromium.get("CPU per frame")),
                ratio(values.get("fps"), bare.get("fps"))]
            row = [page, shown, "/".join(renderers)] + [cell(values.get(f, [])) for f, _ in ENGINE_FIGURES] + ratios
            rows.append("| " + " | ".join(row) + " |")
    return head + "\n".join(rows)
