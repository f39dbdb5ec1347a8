"""What the end-to-end tests, the benchmarks and the main job's headless walk share:
free loopback ports (net), the loopback web platform (webplatform), process trees read
from /proc (proc_tree), xdotool (xdo) and rewriting a package's items (package). Each
caller puts tests/support on sys.path and imports from lc_testing."""
