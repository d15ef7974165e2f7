// Runs inside the program's module, before main(): the settings folder is a file system in
// memory backed by the browser's IndexedDB. Its files are read in before the game starts, and
// written back (in the background, one write at a time) each time the game saves.
(function () {
  var folder = '/settings';
  var writing = false;
  var again = false;
  var kept = true;

  function warn(what, err) {
    kept = false;
    console.warn('ninecells: ' + what + ' (' + err + '); progress will not be kept');
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (err) {
      warn('the browser storage is not available', err);
      return;
    }
    addRunDependency('ninecells-settings');
    FS.syncfs(true, function (err) {
      if (err) warn('the browser storage cannot be read', err);
      removeRunDependency('ninecells-settings');
    });
  });

  Module['ninecellsPersist'] = function persist() {
    if (!kept) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('ninecells: progress not written to the browser storage (' + err + ')');
      if (again) {
        again = false;
        persist();
      }
    });
  };

  // True when every save so far has reached the browser's storage.
  window['ninecellsSaved'] = function () {
    return !writing && !again;
  };
})();
