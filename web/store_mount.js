// The player's store lives in the browser's IndexedDB: copied into /prefs before the game starts, and
// written back by the game after every flush (Module.pairvaleSyncStore, called from the frame loop).
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('pairvale-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('pairvale: the saved store could not be read: ' + err);
    removeRunDependency('pairvale-store');
  });
});

(function () {
  var busy = false, again = false;
  // A write-back is under way or asked for (the browser test waits for it before a reload).
  Module.pairvaleStoreBusy = function () { return busy || again; };
  Module.pairvaleSyncStore = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('pairvale: the store could not be saved: ' + err);
      if (again) { again = false; Module.pairvaleSyncStore(); }
    });
  };
})();
