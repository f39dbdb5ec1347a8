"""The engine and soak benchmarks' arithmetic, without a display or the engines: frame-time
percentiles, the frames between two of a page's reports, the engine table's order and
ratios, and the soak's trend."""

import unittest

import engine_bench
import figures
import soak


def frames_report(count, clock, intervals):
    return {"name": "frames", "args": [str(count), str(clock), " ".join(str(i) for i in intervals)]}


def line(page, program, candidate, figure, value, renderer="webgl"):
    return {"page": page, "program": program, "candidate": candidate, "figure": figure, "value": value,
            "unit": "", "renderer": renderer, "loadavg": [0.5], "round": 1}


class EngineFiguresTest(unittest.TestCase):
    def test_percentile_is_the_nearest_rank(self):
        hundred = [float(i) for i in range(100, 0, -1)]  # unordered on purpose
        cases = [(hundred, 0.95, 95.0), (hundred, 0.99, 99.0), (hundred, 1.0, 100.0),
                 ([16.0, 17.0, 250.0], 0.95, 250.0), ([7.0], 0.99, 7.0)]
        for values, share, expected in cases:
            self.assertEqual(engine_bench.percentile(values, share), expected, (share, values[:3]))

    def test_frames_between_two_reports_take_the_intervals_after_the_first(self):
        first = frames_report(10, 1000.0, [90, 91])
        middle = frames_report(25, 2000.0, [60, 70])
        last = frames_report(40, 3000.0, [80])
        later = frames_report(55, 4000.0, [500])
        frames, page_ms, intervals = engine_bench.frames_between([first, middle, last, later], first, last)
        self.assertEqual((frames, page_ms), (30, 2000.0))
        self.assertEqual(sorted(intervals), [60.0, 70.0, 80.0])

    def test_engine_table_orders_rows_and_compares_with_chromium(self):
        lines = [line("three", "chromium", "", "PSS", 300.0, "none"),
                 line("pixi", "chromium", "", "fps", 20.0, "canvas"),
                 line("pixi", "bare", "", "fps", 5.0),
                 line("pixi", "client", "webgl-off", "fps", 18.0, "canvas"),
                 line("pixi", "client", "chosen", "fps", 4.0),
                 line("pixi", "client", "chosen", "fps", 6.0)]
        table = figures.engines_table(lines, "run", 2, ["pixi", "three"], ["chosen", "webgl-off"])
        rows = [row[2:-2].split(" | ") for row in table.splitlines() if row.startswith(("| pixi", "| three"))]
        self.assertEqual([(r[0], r[1], r[2]) for r in rows],
                         [("pixi", "client (chosen)", "webgl"), ("pixi", "client (webgl-off)", "canvas"),
                          ("pixi", "bare WebKitGTK", "webgl"), ("pixi", "chromium", "canvas"),
                          ("three", "chromium", "none")])
        self.assertEqual(rows[0][3], "5.00 (4.00–6.00)")
        self.assertEqual(rows[0][9], "0.25", "the client's median fps over chromium's")
        self.assertEqual(rows[1][9], "0.90")
        self.assertEqual(rows[0][11], "1.00", "the client's median fps over the bare program's")
        self.assertEqual(rows[2][9:], ["", "", ""], "no ratios for the programs compared with")


class SoakFiguresTest(unittest.TestCase):
    def test_trend_in_mib_an_hour(self):
        cases = [([(0, 400.0)], 0.0), ([(5, 430.0), (6, 430.0), (7, 430.0)], 0.0),
                 ([(5, 400.0), (6, 401.0), (7, 402.0)], 60.0), ([(0, 500.0), (10, 480.0)], -120.0)]
        for samples, expected in cases:
            self.assertAlmostEqual(soak.slope_per_hour(samples), expected, msg=samples)

    def test_summary_leaves_the_first_minutes_out_of_the_trend(self):
        # A start-up climb in minutes 0 to 4, flat after it.
        samples = [(m, 300.0 + 30 * m) for m in range(5)] + [(m, 450.0) for m in range(5, 30)]
        lines = soak.summary(samples, 29)
        self.assertIn("RSS median, minutes 5–15: 450 MiB", lines)
        self.assertIn("RSS peak: 450 MiB at minute 5", lines)
        self.assertIn("RSS trend from minute 5: +0.0 MiB an hour (least squares)", lines)


if __name__ == "__main__":
    unittest.main()
