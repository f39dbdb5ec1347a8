// What every engine page shares: its options from the address, its frame times reported
// to the platform, and the message a page shows when its renderer cannot start.
//   renderer=webgl|canvas  the renderer to ask the engine for (default: the engine's choice)
//   reload=SECONDS         the page reloads itself after that long (the soak benchmark)
// Once a second the page records "frames" with the frames drawn so far, its clock (ms)
// and the intervals between those frames since the last report (ms, space-separated),
// as the platform's canvas page does with the first two. An engine calls lcFrame() once
// per drawn frame and lcEngine() once it runs.
var LC_STAGE_WIDTH = 960, LC_STAGE_HEIGHT = 600;
var lcOptions = new URLSearchParams(location.search);
var lcFrames = {count: 0, last: 0, intervals: [], started: false};

function lcFrame() {
  var now = performance.now();
  if (lcFrames.last) lcFrames.intervals.push((now - lcFrames.last).toFixed(1));
  lcFrames.last = now;
  ++lcFrames.count;
}

// The engine and the renderer it runs with (webgl, canvas, or none when nothing started).
function lcEngine(engine, renderer) {
  lcFrames.started = true;
  document.title = engine + ' · ' + renderer;
  lcRecord('engine', [engine, renderer]);
}

// Only before the engine runs: a later error is the game's, not its renderer's.
function lcNoRenderer(engine, error) {
  if (lcFrames.started) return;
  var stage = document.getElementById('stage');
  stage.textContent = engine + ': ' + error;
  stage.className = 'failed';
  lcEngine(engine, 'none');
}

setInterval(function () {
  lcRecord('frames', [lcFrames.count, performance.now(), lcFrames.intervals.join(' ')]);
  lcFrames.intervals = [];
}, 1000);

if (lcOptions.get('reload')) {
  setTimeout(function () { location.reload(); }, Number(lcOptions.get('reload')) * 1000);
}

// A repeatable sequence, so that every program animates the same scene.
function lcRandom(seed) {
  return function () {
    seed = (seed * 16807) % 2147483647;
    return seed / 2147483647;
  };
}
