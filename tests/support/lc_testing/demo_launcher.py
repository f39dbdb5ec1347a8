"""Where the launcher of the demo package stands on the tests' screen: centred, with its
login browser at a fixed place in its picture."""

SCREEN_W, SCREEN_H = 1600, 900  # scripts/with-display.sh
MAIN_W, MAIN_H = 820, 520       # the demo package's main picture
X0, Y0 = (SCREEN_W - MAIN_W) // 2, (SCREEN_H - MAIN_H) // 2
BROWSER = (60, 100, 700, 360)   # the demo package's login browser: x, y, width, height
