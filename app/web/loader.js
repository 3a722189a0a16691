// The page around the game: downloads the game and its content with a progress bar, gathers the
// SDK's settings from the URL query and the JSON files beside the page, starts the game with the
// query's flags, and turns the page's life (visibility, leaving, back navigation) into the game's.
(function () {
  'use strict';

  var query = new URLSearchParams(location.search);
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var pane = document.getElementById('pane');
  var loading = document.getElementById('loading');

  // What tests and the bench read: frame times from the page's own clock, the bytes the page had
  // downloaded when the level first took touches, and the reminders pending.
  var page = (window.tavrin = {
    started: performance.now(),
    inPlayAt: null,
    bytesAtPlay: null,
    frameMs: [],
    reminders: [],
    errors: [],
  });

  // The desktop's flags that make sense on a page; the rest of the query is the SDK's (sdk.NAME,
  // remote.NAME) or not ours.
  var Switches = ['autoplay', 'debug', 'sdk-log'];
  var Valued = ['level', 'diamonds', 'skin', 'decor', 'store', 'dialog', 'scene', 'seed', 'fixed-dt', 'monkey'];

  function gameArguments() {
    var args = ['--window', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight)];
    Switches.forEach(function (name) {
      if (query.has(name) && query.get(name) !== '0') args.push('--' + name);
    });
    Valued.forEach(function (name) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    });
    return args;
  }

  function showProgress(done, total, text) {
    var share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    pane.style.setProperty('--clean', (share * 100).toFixed(1) + '%');
    status.textContent = text || Math.round(share * 100) + '%';
  }

  function fail(text) {
    status.textContent = text;
    fill.style.background = '#e05a47';
    console.error(text);
  }

  // A file read as it arrives, so the bar moves with every chunk.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          onBytes(buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(length);
            var at = 0;
            chunks.forEach(function (chunk) {
              all.set(chunk, at);
              at += chunk.length;
            });
            return all.buffer;
          }
          chunks.push(part.value);
          length += part.value.length;
          onBytes(part.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  // A JSON object beside the page, or none; the query's NAME=VALUE pairs under prefix go over it.
  function settingsFile(file, prefix) {
    return fetch(file, {cache: 'no-cache'})
      .then(function (response) {
        return response.ok ? response.json() : {};
      })
      .catch(function () {
        return {};
      })
      .then(function (values) {
        if (typeof values !== 'object' || values === null || Array.isArray(values)) {
          console.warn(file + ' is not a JSON object; ignored');
          values = {};
        }
        query.forEach(function (value, key) {
          if (key.indexOf(prefix) !== 0) return;
          var name = key.slice(prefix.length);
          if (value === 'true' || value === 'false') values[name] = value === 'true';
          else if (value !== '' && !isNaN(Number(value))) values[name] = Number(value);
          else values[name] = value;
        });
        return JSON.stringify(values);
      });
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () {
        reject(new Error('could not load ' + src));
      };
      document.body.appendChild(script);
    });
  }

  // Pending reminders: kept, and shown through the Notifications API when one falls due while the
  // page is still open, only if the player has allowed this site's notifications.
  var reminderTimers = [];
  function setReminders(list) {
    reminderTimers.forEach(clearTimeout);
    reminderTimers = [];
    page.reminders = list;
    list.forEach(function (reminder) {
      var delay = reminder.dueTime * 1000 - Date.now();
      if (delay < 0 || delay > 0x7fffffff) return;
      reminderTimers.push(
        setTimeout(function () {
          if (!('Notification' in window) || Notification.permission !== 'granted') return;
          new Notification(reminder.action, {body: reminder.text, tag: 'tavrin-' + reminder.badge});
        }, delay)
      );
    });
  }

  // The game's exported calls work once its runtime is up.
  function gameRunning() {
    return !!(window.Module && Module.calledRun && Module._tavrin_back);
  }

  function bytesDownloaded() {
    return performance.getEntriesByType('resource').reduce(function (sum, entry) {
      return sum + (entry.transferSize || 0);
    }, 0);
  }

  // The packages the page has downloaded, by name, for the content scripts to take.
  var packages = {};
  // The later levels download once level 1 takes touches, so they take nothing from the first
  // download; a first screen other than a level (a flag's scene) starts them a little later.
  var inPlay;
  var playing = new Promise(function (resolve) {
    inPlay = resolve;
  });

  // The game's runtime has started (after main): a content package loaded from then on is
  // written into its files at once. One loaded earlier could miss the runtime's start.
  var runtimeStarted;
  var running = new Promise(function (resolve) {
    runtimeStarted = resolve;
  });

  // The later levels' content, mounted into the game's files once it is all here and the game
  // runs; until then a player past level 1 waits (WebMain).
  function mountLevels() {
    return running
      .then(function () {
        return loadScript('tavrin-levels-data.js');
      })
      .then(function () {
        page.levelsLoaded = true;
        console.log('web: the later levels are loaded');
        Module._tavrin_content_ready();
      });
  }

  // A player who has a store already may be anywhere in the game: their first screen waits for
  // every package. A new player starts level 1 as soon as it is here.
  function isReturningPlayer() {
    return new Promise(function (resolve) {
      if (!window.indexedDB) return resolve(false);
      var open = indexedDB.open('/data');
      open.onerror = function () {
        resolve(false);
      };
      open.onupgradeneeded = function () {
        open.transaction.abort();
        resolve(false);
      };
      open.onsuccess = function () {
        var db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return resolve(false);
        }
        var get = db.transaction('FILE_DATA').objectStore('FILE_DATA').getKey('/data/prefs.sqlite');
        get.onsuccess = function () {
          db.close();
          resolve(get.result !== undefined);
        };
        get.onerror = function () {
          db.close();
          resolve(false);
        };
      };
    });
  }

  function start(wasm, sdkSettings, remoteConfig) {
    var frameStart = 0;
    var Module = (window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: gameArguments(),
      wasmBinary: wasm,
      getPreloadedPackage: function (name) {
        var data = packages[name];
        delete packages[name];
        return data;
      },
      tavrinSdkFiles: {'sdk_settings.json': sdkSettings, 'remote_config.json': remoteConfig},
      tavrinSetReminders: setReminders,
      print: function (line) {
        console.log(line);
      },
      printErr: function (line) {
        if (line.indexOf('[error]') >= 0) console.error(line);
        else console.warn(line);
      },
      preMainLoop: function () {
        frameStart = performance.now();
      },
      postMainLoop: function () {
        if (page.frameMs.length < 100000) page.frameMs.push(performance.now() - frameStart);
      },
      tavrinInPlay: function () {
        page.inPlayAt = performance.now() - page.started;
        page.bytesAtPlay = bytesDownloaded();
        console.log('web: in play after ' + Math.round(page.inPlayAt) + ' ms, ' + page.bytesAtPlay + ' bytes');
        inPlay();
      },
      onRuntimeInitialized: function () {
        loading.classList.add('done');
      },
      postRun: [
        function () {
          runtimeStarted();
        },
      ],
      // The game waits at the end of level 1 while the later levels are still on their way.
      tavrinWaiting: function (waiting) {
        if (waiting) {
          showProgress(levelsDone, levelsTotal, 'Loading the next levels…');
          inPlay();  // needed now: no reason to hold their download back any longer
        }
        loading.classList.toggle('done', !waiting);
        waitingForLevels = waiting;
      },
      onAbort: function (what) {
        fail('The game stopped: ' + what);
      },
    });

    document.addEventListener('visibilitychange', function () {
      if (gameRunning()) Module._tavrin_page_hidden(document.hidden ? 1 : 0);
      if (document.hidden && Module.tavrinFlushStore) Module.tavrinFlushStore();
    });
    window.addEventListener('pagehide', function () {
      if (Module.tavrinFlushStore) Module.tavrinFlushStore();
    });
    // The browser's back navigation is the phone's back key: the page keeps one entry of its own
    // in the history, and going back from it presses the game's back button instead.
    history.pushState({tavrin: true}, '');
    window.addEventListener('popstate', function () {
      history.pushState({tavrin: true}, '');
      if (gameRunning()) Module._tavrin_back();
    });

    return loadScript('tavrin-data.js').then(function () {
      return loadScript('tavrin.js');
    });
  }

  var levelsDone = 0;
  var levelsTotal = 0;
  var waitingForLevels = false;

  // One game per browser profile and site: two tabs over the one IndexedDB store would each save
  // their own record over the other's progress. The first tab holds a lock for as long as it
  // lives (the browser lets go of it when the tab is closed or killed); another tab says so and
  // starts only once it has the lock. Where the page has no Web Locks (an address that is not a
  // secure context, such as a phone reaching a computer on the home network over plain http),
  // the tabs ask each other on a broadcast channel instead.
  function oneTabAtATime(run) {
    function waiting() {
      status.textContent = 'The game is open in another tab. It goes on here once that tab is closed.';
      console.log('web: the game is open in another tab; waiting for it to close');
    }
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('tavrin-game', {ifAvailable: true}, function (lock) {
        if (lock) {
          run();
          return new Promise(function () {});
        }
        waiting();
        navigator.locks.request('tavrin-game', function () {
          console.log('web: the other tab is gone; starting here');
          run();
          return new Promise(function () {});
        });
        return null;
      });
      return;
    }
    if (typeof BroadcastChannel === 'undefined') return run();
    var channel = new BroadcastChannel('tavrin-game');
    var running = false;
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === 'anyone?' && running) channel.postMessage('here');
      if (event.data === 'here') answered = true;
    };
    (function ask(first) {
      answered = false;
      channel.postMessage('anyone?');
      setTimeout(function () {
        if (!answered) {
          running = true;
          return run();
        }
        if (first) waiting();
        setTimeout(ask, 1500, false);
      }, 300);
    })(true);
  }

  oneTabAtATime(function () {
    Promise.all([
      fetch('manifest.json', {cache: 'no-cache'}).then(function (response) {
        if (!response.ok) throw new Error('manifest.json: HTTP ' + response.status);
        return response.json();
      }),
      isReturningPlayer(),
    ])
      .then(function (found) {
        var manifest = found[0];
        var returning = found[1];
        levelsTotal = manifest['tavrin-levels.data'];
        var total = manifest['tavrin.wasm'] + manifest['tavrin.data'] + (returning ? levelsTotal : 0);
        var done = 0;
        function onBytes(n) {
          done += n;
          showProgress(done, total);
        }
        function onLevelBytes(n) {
          levelsDone += n;
          if (returning) onBytes(n);
          else if (waitingForLevels) showProgress(levelsDone, levelsTotal, 'Loading the next levels…');
        }
        var levels = function () {
          return download('tavrin-levels.data', onLevelBytes).then(function (buffer) {
            packages['tavrin-levels.data'] = buffer;
          });
        };
        return Promise.all([
          download('tavrin.wasm', onBytes),
          download('tavrin.data', onBytes).then(function (buffer) {
            packages['tavrin.data'] = buffer;
          }),
          settingsFile('sdk_settings.json', 'sdk.'),
          settingsFile('remote_config.json', 'remote.'),
          returning ? levels() : null,
        ]).then(function (parts) {
          showProgress(1, 1, 'Starting…');
          return start(parts[0], parts[2], parts[3]).then(function () {
            if (returning) return mountLevels();
            setTimeout(inPlay, 8000);
            return playing.then(levels).then(mountLevels);
          });
        });
      })
      .catch(function (error) {
        fail('The game could not load: ' + error.message);
      });
  });
})();
