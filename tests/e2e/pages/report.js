// Tells the test what the page sees: GET /report on the page's own server. A report
// that does not get through is sent again, so that none is lost under load.
function report(fields, tries) {
  var left = tries === undefined ? 5 : tries;
  fetch('/report?' + new URLSearchParams(fields)).catch(function () {
    if (left > 1) setTimeout(function () { report(fields, left - 1); }, 200);
  });
}
function reportCalls(who) {
  window.clientCallJs = function () { report({who: who, fn: 'clientCallJs', args: JSON.stringify([].slice.call(arguments))}); };
  window.isReady = function () { report({who: who, fn: 'isReady', args: JSON.stringify([].slice.call(arguments))}); };
}
// Reports the client's WebGL notice once one covers the page.
function reportWebglNotice(page) {
  new MutationObserver(function (changes, observer) {
    var notice = document.getElementById('gameclient-webgl-notice');
    if (!notice) return;
    observer.disconnect();
    report({page: page, what: 'notice', text: notice.textContent});
  }).observe(document.documentElement, {childList: true, subtree: true});
}
