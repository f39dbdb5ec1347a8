"""WebGL in the game window, from the package's setting and the player's variable, under
software GL (LIBGL_ALWAYS_SOFTWARE, as on a machine without a GPU): by default a 2D
engine that probes WebGL falls back to its canvas and draws, while a 3D game, which
cannot, is covered by the client's notice saying why, not left black; a package for a
3D game offers WebGL and the game draws; the player's GAMECLIENT_WEBGL wins over the
package. The page (tests/e2e/pages/game/webgl_pair.html) holds a 2D engine's frame on
the left and, once that one has loaded, a 3D game's on the right."""

import os
import re
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd
from lc_testing.game_desktop import GAME_PAGE, PagesTest

NOTICE = (0x1B, 0x1F, 0x24)
TWO_D_STAGE = (0x1A, 0x33, 0xB3)
THREE_D_STAGE = (0x1A, 0x99, 0x33)  # the 3D page's clear colour (0.1, 0.6, 0.2)
# Points of the left and right frames, away from the notice's centred text.
LEFT = (GAME_PAGE[0] + 200, GAME_PAGE[1] + 100)
RIGHT = (GAME_PAGE[0] + GAME_PAGE[2] // 2 + 40, GAME_PAGE[1] + 40)


def set_webgl(package, value):
    """The package's webgl key set to value (removed when value is None)."""
    def edit(text):
        text = re.sub(r"(?m)^webgl=.*\n?", "", text)
        return text if value is None else text.replace("[global]\n", f"[global]\nwebgl={value}\n", 1)
    gd.rewrite_ini(package, edit)


@dd.needs_display
class WebglInTheGameWindow(PagesTest):
    def tearDown(self):
        set_webgl(self.platform.package, None)

    def open_pair(self, package_value, player_value=None):
        set_webgl(self.platform.package, package_value)
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("GAMECLIENT_WEBGL", None)
        if player_value is not None:
            env["GAMECLIENT_WEBGL"] = player_value
        self.open_game("webgl_pair.html?skey=12", env=env)

    def report(self, page, what, limit=60):
        found = self.pages.reports.wait_for(lambda r: r.get("page") == page and r.get("what") == what, limit)
        self.assertIsNotNone(found, f"the {page} page reports its {what}")
        return found

    def assert_shows(self, point, colour, name, what):
        self.assertTrue(self.shows(point, colour, name), what)

    def test_by_default_a_2d_engine_draws_and_a_3d_game_gets_the_notice(self):
        self.open_pair(None)
        self.assertEqual(self.report("2d", "renderer")["value"], "canvas")
        self.assertEqual(self.report("3d", "context")["value"], "none")
        notice = self.report("3d", "notice")["text"]
        self.assertIn("需要 WebGL", notice)
        self.assertIn("GAMECLIENT_WEBGL=on", notice, "says how to have it anyway")
        # The left frame was checked before the right one's notice came (the marker).
        self.assertFalse([r for r in self.page_reports("2d") if r.get("what") == "notice"],
                         "a 2D engine on its canvas gets no notice")
        self.assert_shows(RIGHT, NOTICE, "webgl-notice.png", "the notice covers the 3D game")
        self.assert_shows(LEFT, TWO_D_STAGE, "webgl-notice.png", "the 2D engine's canvas shows")

    def test_a_3d_games_package_offers_webgl_and_the_game_draws(self):
        self.open_pair("on")
        self.assertEqual(self.report("3d", "context")["value"], "webgl")
        self.assertEqual(self.report("2d", "renderer")["value"], "webgl")
        self.assert_shows(RIGHT, THREE_D_STAGE, "webgl-on.png", "the 3D game draws")

    def test_the_notice_names_who_turned_webgl_off(self):
        cases = [("off", None, "configuration package"),
                 ("on", "off", "GAMECLIENT_WEBGL turned off")]
        for package_value, player_value, named in cases:
            with self.subTest(package=package_value, player=player_value):
                self.open_pair(package_value, player_value)
                self.assertIn(named, self.report("3d", "notice")["text"])
                self.doCleanups()


if __name__ == "__main__":
    unittest.main()
