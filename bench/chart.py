"""The benchmark's chart: one panel per figure, the programs side by side (bar at the
median, whiskers from min to max). matplotlib from Debian (python3-matplotlib)."""

import math

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402

import figures  # noqa: E402

COLOURS = {"client": "#2f6db5", "client-handoff": "#7aa6d9", "client-other": "#5a9e6f", "bare": "#8c8c8c",
           "chromium": "#d9822b"}


def draw(lines, path, kind, columns=3, in_given_order=False):
    """in_given_order: the programs in the order of the lines, not the table's usual one."""
    data = figures.series(lines)
    rows = math.ceil(len(data) / columns)
    fig, axes = plt.subplots(rows, columns, figsize=(5 * columns, 3.2 * rows), squeeze=False)
    for ax, ((figure, unit), by) in zip(axes.flat, data.items()):
        names = list(by) if in_given_order else (
            [p for p in figures.PROGRAMS if p in by] + sorted(set(by) - set(figures.PROGRAMS)))
        mids, lows, highs = [], [], []
        for name in names:
            lo, mid, hi = figures.summary(by[name])
            mids.append(mid)
            lows.append(mid - lo)
            highs.append(hi - mid)
        colours = [COLOURS.get(n.split("/")[0], "#2f6db5") for n in names]
        ax.bar(range(len(names)), mids, yerr=[lows, highs], color=colours, capsize=4)
        ax.set_xticks(range(len(names)))
        labels = [figures.HEADINGS.get(n, n.split("/", 1)[-1]) for n in names]
        ax.set_xticklabels(labels, rotation=30 if len(names) > 4 else 0, ha="right" if len(names) > 4 else "center",
                           fontsize=8)
        ax.set_title(figure, fontsize=10)
        ax.set_ylabel(unit)
    for ax in list(axes.flat)[len(data):]:
        ax.axis("off")
    fig.suptitle(f"{kind}: median, whiskers min to max", fontsize=11)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)


# The engine chart's panels: one row per engine page.
ENGINE_PANELS = ("fps", "CPU per frame", "frame time p99", "PSS")


def draw_engines(lines, path, pages_order, candidates_order):
    """The engine benchmark: a row of panels per page (fps, CPU per frame, frame-time p99,
    PSS), the programs side by side in the table's order."""
    rows = figures.engine_rows([line for line in lines if line["figure"] in ENGINE_PANELS], list(pages_order),
                               list(candidates_order))
    panels = [{"figure": f"{page}: {figure}", "unit": unit, "program": program.split("/")[0],
               "candidate": program.split("/", 1)[1] if "/" in program else "", "value": value}
              for page, programs in rows.items() for figure, unit in figures.ENGINE_FIGURES if figure in ENGINE_PANELS
              for program, (_, values) in programs.items() for value in values.get(figure, [])]
    draw(panels, path, "engines", columns=len(ENGINE_PANELS), in_given_order=True)


def draw_soak(samples, path, title):
    """The soak benchmark: the process tree's RSS and PSS each minute, and where the page's
    loads grew (its reloads)."""
    minutes = [s[0] for s in samples]
    fig, ax = plt.subplots(figsize=(10, 4))
    ax.plot(minutes, [s[1] for s in samples], marker="o", markersize=3, color=COLOURS["client"], label="RSS")
    ax.plot(minutes, [s[2] for s in samples], marker="o", markersize=3, color=COLOURS["bare"], label="PSS")
    for previous, current in zip(samples, samples[1:]):
        if current[3] > previous[3]:
            ax.axvline(current[0], color="#d9822b", alpha=0.3, linewidth=1)
    ax.set_xlabel("minute (orange: the page reloaded in the minute before)")
    ax.set_ylabel("MiB")
    ax.set_ylim(bottom=0)
    ax.xaxis.set_major_locator(matplotlib.ticker.MaxNLocator(integer=True))
    ax.legend(loc="lower right")
    ax.set_title(f"soak: process tree memory, {title}", fontsize=10)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)
