"""What the end-to-end tests, the benchmarks and the main job's headless walk share:
free loopback ports (net), the loopback web platform (webplatform), process trees read
from /proc (proc_tree), xdotool (xdo), a window's state read from the window manager (wm)
and rewriting a package's items (package). The tests alone use desktop_driver (programs
read with deadlines, pointer and screenshots, the demo platform), loopback_pages,
private_desktop, demo_launcher and game_desktop. tests/support is on PYTHONPATH: the
test runner (CMake) sets it for every Python test, scripts/bench.sh and scripts/run.sh
for the programs they start."""
