// The page's side of the program, before it starts: the data folder kept in IndexedDB (with a
// copy in localStorage that is written at once), one page of the site at a time, the
// device's language, and what a hidden page does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.LANG = (navigator.language || 'en').replace('-', '_');

  // The data folder lives in memory; its lasting copy is IndexedDB, read back before the start.
  // IndexedDB is written asynchronously, so a tab closed just after a save could lose it: every
  // commit also leaves the folder in localStorage, whose writes are done when the call returns.
  // The newer of the two copies (by their commit count) is the one the game starts from.
  // The page began reading the IndexedDB copy before this script arrived; without that read
  // (or when it failed) the file system reads it itself.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('zedi-data');
  // A folder taken from the localStorage copy goes to IndexedDB too: else that copy stays
  // behind until the next commit, and the folder would live on localStorage alone. Only a page
  // that holds the folder writes it.
  var takeNewer = function (err) {
    if (err) console.error('zedi: the saved data folder could not be read: ' + err);
    if (!Module.zediDataCopy.restoreIfNewer()) return;
    (Module.zediLock || Promise.resolve(null)).then(function (held) { if (held !== false) Module.zediPersist.copy(); });
  };
  var folderRead;
  var whenRead = new Promise(function (resolve) { folderRead = resolve; });
  var restored = function (err) {
    takeNewer(err);
    folderRead();
    removeRunDependency('zedi-data');
  };
  var populate = function () { FS.syncfs(true, restored); };
  var readAgain = function (e) {
    console.warn('zedi: the saved data folder is read again: ' + e);
    populate();  // what was stored already is left as it is: it matches
  };
  if (!Module.zediSavedFolder) populate();
  else Module.zediSavedFolder.then(function (folder) {
    try {
      // As the file system's own read stores them, parent folders first; it keeps the database.
      IDBFS.dbs['/data'] = folder.db;
      folder.entries.sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; }).forEach(function (e) {
        IDBFS.storeLocalEntry(e[0], e[1], function (err) { if (err) throw err; });
      });
    } catch (e) {
      readAgain(e);
      return;
    }
    restored(null);
  }, readAgain);

  // The game's faces, which the page began fetching before this script arrived. Without them
  // the start stops with the reason, as it would on a machine without its fonts.
  FS.mkdir('/fonts');
  if (Module.zediFonts) {
    addRunDependency('zedi-fonts');
    Module.zediFonts.then(function (fonts) {
      fonts.forEach(function (f) { FS.writeFile('/fonts/' + f[0], new Uint8Array(f[1])); });
    }, function (e) { console.error('zedi: the game\'s fonts could not be loaded: ' + e); })
      .then(function () { removeRunDependency('zedi-fonts'); });
  }

  // The pictures painted by an earlier start of this same program, into /pictures (the page
  // began reading them before this script arrived): the first frame's before the start, the
  // rest after the first frame, but not one the program has asked for by then (it painted it).
  FS.mkdir('/pictures');
  if (Module.zediKeptPictures) {
    var write = function (late) {
      return function (pictures) {
        pictures.forEach(function (p) {
          if (late && Module.zediPictureWasAsked(p[0])) return;
          FS.writeFile('/pictures/' + p[0], new Uint8Array(p[1]));
          if (late) Module.zediLatePictures = (Module.zediLatePictures || 0) + 1;
        });
      };
    };
    var warn = function (e) { console.warn('zedi: no kept pictures: ' + e); };
    addRunDependency('zedi-pictures');
    var done = function () { removeRunDependency('zedi-pictures'); };
    Module.zediKeptPictures.first.then(write(false)).catch(warn).then(done, done);
    Module.zediAfterFirstFrame = function () { Module.zediKeptPictures.rest().then(write(true)).catch(warn); };
  }

  // One player per data folder: the first page holds the site's lock (asked for before this
  // script arrived) for its whole life. A second page says so in the player's language and
  // waits: when the first one goes (its tab closed), the second takes the lock, reads the
  // folder again (the first may have saved since) and starts.
  if (Module.zediLock) {
    addRunDependency('zedi-lock');
    Module.zediLock.then(function (held) {
      Module.zediDataLockRefused = held === false;
      if (held !== false) {
        removeRunDependency('zedi-lock');
        return;
      }
      if (Module.zediRefused) Module.zediRefused();
      Module.zediWaitForDataFolder(function () {
        Module.zediLock = Promise.resolve(true);
        whenRead.then(function () {  // the first read may still be on its way
          FS.syncfs(true, function (err) {
            takeNewer(err);
            Module.zediDataLockRefused = false;
            if (Module.zediGranted) Module.zediGranted();
            removeRunDependency('zedi-lock');
          });
        });
      });
    });
  }

  // A hidden page may never be shown again (a phone's tab swiped away) and may be frozen at
  // any moment: the game pauses and stores what the player has, as closing it would.
  // The audio context is held too, so a phone's sound hardware may sleep.
  function tell(isHidden) {
    if (!Module.calledRun || !Module._zedi_page_visibility) return;
    Module._zedi_page_visibility(isHidden ? 1 : 0);
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) (isHidden ? audio.suspend() : audio.resume()).catch(function () {});
  }
  function hidden() { tell(document.visibilityState === 'hidden'); }
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', function () { tell(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) hidden(); });
});

// The localStorage copy of the data folder: every regular file, base64, and the commit count.
Module.zediDataCopy = (function () {
  var KEY = 'zedi-data-folder';
  var COUNT = '/data/.zedi-commits';  // travels to IndexedDB with the files it counts
  function count() {
    try { return parseInt(FS.readFile(COUNT, { encoding: 'utf8' }), 10) || 0; } catch (e) { return 0; }
  }
  function files() {
    var out = {};
    FS.readdir('/data').forEach(function (name) {
      var p = '/data/' + name;
      if (name === '.' || name === '..' || p === COUNT || !FS.isFile(FS.stat(p).mode)) return;
      var bytes = FS.readFile(p), s = '';
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      out[name] = btoa(s);
    });
    return out;
  }
  return {
    // After a commit: the count goes up and both the folder and the count are kept at once.
    keep: function () {
      var n = count() + 1;
      FS.writeFile(COUNT, String(n));
      try {
        localStorage.setItem(KEY, JSON.stringify({ commits: n, files: files() }));
      } catch (e) {
        console.error('zedi: the data folder could not be kept in localStorage: ' + e);
      }
    },
    // Before the start: the localStorage copy wins when it counts more commits than IndexedDB's.
    // True when it did.
    restoreIfNewer: function () {
      var kept = null;
      try { kept = JSON.parse(localStorage.getItem(KEY) || 'null'); } catch (e) { kept = null; }
      if (!kept || !kept.files || !(kept.commits > count())) return false;
      Object.keys(kept.files).forEach(function (name) {
        var s = atob(kept.files[name]), bytes = new Uint8Array(s.length);
        for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
        FS.writeFile('/data/' + name, bytes);
      });
      FS.writeFile(COUNT, String(kept.commits));
      Module.zediRestoredFromCopy = kept.commits;
      return true;
    },
  };
})();

// After every commit of the store: the localStorage copy at once, then IndexedDB. One IndexedDB
// copy at a time; a commit during a copy asks for one more when it ends. `copy()`: IndexedDB
// alone, for a folder that is already the localStorage copy.
Module.zediPersist = (function () {
  var busy = false, again = false;
  function copy() {
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('zedi: the data folder could not be saved: ' + err);
      busy = false;
      Module.zediPersisted = (Module.zediPersisted || 0) + 1;
      if (again) { again = false; copy(); }
    });
  }
  function ask() { if (busy) again = true; else copy(); }
  var persist = function () {
    Module.zediDataCopy.keep();
    ask();
  };
  persist.copy = ask;
  return persist;
})();

// A picture just painted goes to the cache storage in the background (width, height, then the
// ARGB words, as /pictures holds them); zediPaintStoreIdle tells when every write has ended.
Module.zediKeepPicture = (function () {
  var pending = 0;
  return function (name, width, height, argb) {
    if (!Module.zediPictures || !self.caches) return;
    var head = new Uint32Array([width, height]);
    var body = new Blob([head, argb]);
    ++pending;
    Module.zediPaintStoreIdle = false;
    caches.open(Module.zediPictures).then(function (cache) {
      return cache.put(new Request('zedi-picture/' + encodeURIComponent(name)), new Response(body));
    }).catch(function (e) { console.warn('zedi: a picture was not kept: ' + e); }).then(function () {
      if (--pending === 0) Module.zediPaintStoreIdle = true;
    });
  };
})();
