// Tells the test what the page sees: GET /report on the page's own server.
function report(fields) {
  fetch('/report?' + new URLSearchParams(fields)).catch(function () {});
}
function reportCalls(who) {
  window.clientCallJs = function () { report({who: who, fn: 'clientCallJs', args: JSON.stringify([].slice.call(arguments))}); };
  window.isReady = function () { report({who: who, fn: 'isReady', args: JSON.stringify([].slice.call(arguments))}); };
}
