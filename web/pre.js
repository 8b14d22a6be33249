// The page's side of the program, before it starts: the data folder kept in IndexedDB, one
// page of the site at a time, the device's language and ICU's data.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.ICU_DATA = '/icu';
  ENV.LANG = (navigator.language || 'en').replace('-', '_');

  // The data folder lives in memory; its lasting copy is IndexedDB, read back before the start.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('zedi-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('zedi: the saved data folder could not be read: ' + err);
    removeRunDependency('zedi-data');
  });

  // One player per data folder: the first page holds the site's lock for its whole life.
  if (navigator.locks) {
    addRunDependency('zedi-lock');
    navigator.locks.request('zedi-data-folder', { ifAvailable: true }, function (lock) {
      Module.zediDataLockRefused = !lock;
      removeRunDependency('zedi-lock');
      if (lock) return new Promise(function () {});
    });
  }
});

// After every commit of the store: copy the folder to IndexedDB. One copy at a time; a commit
// during a copy asks for one more when it ends.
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
  return function () { if (busy) again = true; else copy(); };
})();
