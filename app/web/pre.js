// The page's side of the game's runtime, run before the game's own code (emcc --pre-js).
// The player's data folder is IndexedDB's copy, mounted before main so the preferences store
// opens what the last visit saved; the SDK's settings the page gathered go to /web.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tavrin-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('store: IndexedDB could not be read (' + err + '); playing without saves');
    removeRunDependency('tavrin-store');
  });
  FS.mkdir('/web');
  var files = Module.tavrinSdkFiles || {};
  Object.keys(files).forEach(function (name) {
    FS.writeFile('/web/' + name, files[name]);
  });
});

// Copies the data folder to IndexedDB: after every committed save, and when the page is hidden or
// left. A flush asked for while one is under way runs once more when it is done, so the last save
// always reaches IndexedDB.
(function () {
  var busy = false;
  var again = false;
  Module.tavrinFlushCount = 0;
  Module.tavrinFlushStore = function () {
    if (typeof IDBFS === 'undefined' || !Module.calledRun) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('store: could not write to IndexedDB (' + err + ')');
      else Module.tavrinFlushCount++;
      if (again) {
        again = false;
        Module.tavrinFlushStore();
      }
    });
  };
})();

// Browsers keep a page's audio muted until the player touches it: SDL's audio asks for this to
// resume its AudioContext on the first touch, click or key (this emscripten's runtime lacks it).
function autoResumeAudioContext(ctx, elements) {
  if (!elements) elements = [document, Module.canvas];
  var resume = function () {
    if (ctx.state === 'suspended') ctx.resume();
  };
  ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerup', 'click'].forEach(function (event) {
    elements.forEach(function (element) {
      if (element) element.addEventListener(event, resume, {passive: true});
    });
  });
}
