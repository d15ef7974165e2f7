// Runs inside the program's module, before main(): the settings folder is a file system in
// memory backed by the browser's IndexedDB. Its files are read in before the game starts, and
// written back (in the background, one write at a time) each time the game saves.
//
// The store is looked over before it is read, for damage below the settings file that would
// stop every later save: a record that is no file or folder, a timestamp that is no date, a
// record outside the settings folder (an asset's path), a database with no store of files or
// of a newer version. A record that can be mended is; one that cannot is set aside, copied
// into the database '/settings-damaged' and taken out of the store; a database that cannot be
// used is set aside the same way and made afresh, keeping the files that could be read. A
// folder standing where settings.txt belongs is moved aside as settings.txt.damaged. Each is
// said on the console; the game starts from what could be read, and the next change is saved.
(function () {
  var folder = '/settings';
  var asideName = '/settings-damaged';
  var writing = false;
  var again = false;
  var kept = true;
  var salvaged = [];  // [path, entry] read from a database that had to be made afresh

  function warn(what, err) {
    kept = false;
    console.warn('ninecells: ' + what + ' (' + err + '); progress will not be kept');
  }

  function say(what) {
    console.warn('ninecells: browser storage: ' + what);
  }

  function isDate(t) {
    return t instanceof Date && !isNaN(t.getTime());
  }

  // Whether `value` at `key` is a record IDBFS reads: 'ok', 'mend' (only its timestamp is
  // wrong) or why it is not.
  function examineRecord(key, value) {
    if (typeof key !== 'string' || (key !== folder && key.indexOf(folder + '/') !== 0))
      return 'a record outside the settings folder (' + String(key).slice(0, 80) + ')';
    if (!value || typeof value !== 'object' || typeof value.mode !== 'number')
      return 'an unreadable record at ' + key;
    var isDir = FS.isDir(value.mode);
    var isFile = FS.isFile(value.mode);
    if (!isDir && !isFile) return 'a record of no file or folder at ' + key;
    // Bytes as any typed array (the page's own files are stored as Int8Array).
    if (isFile && !ArrayBuffer.isView(value.contents)) return 'an unreadable file at ' + key;
    if (!isDate(value.timestamp)) return 'mend';
    return 'ok';
  }

  // Copies `records` ([key, value]) into the set-aside database, each under its key and the
  // moment it was set aside; then `done`.
  function setAside(records, done) {
    if (!records.length) return done();
    var req;
    try {
      req = indexedDB.open(asideName, 1);
    } catch (e) {
      return done();
    }
    req.onupgradeneeded = function () {
      req.result.createObjectStore('records');
    };
    req.onerror = function (e) {
      e.preventDefault();
      done();
    };
    req.onsuccess = function () {
      var db = req.result;
      try {
        var tx = db.transaction('records', 'readwrite');
        var store = tx.objectStore('records');
        var stamp = new Date().toISOString();
        records.forEach(function (r) {
          try {
            store.put(r[1], String(r[0]) + ' ' + stamp);
          } catch (e) {
            store.put(String(r[1]), String(r[0]) + ' ' + stamp);
          }
        });
        tx.oncomplete = tx.onabort = function () {
          db.close();
          done();
        };
      } catch (e) {
        db.close();
        done();
      }
    };
  }

  // The database cannot be used as it is: what it holds is set aside, its good records kept to
  // be written back, and it is deleted so IDBFS makes it afresh.
  function remake(db, why, records, done) {
    say('the store ' + why + '; it is set aside in ' + asideName + ' and made afresh');
    if (db) db.close();
    records.forEach(function (r) {
      if (examineRecord(r[0], r[1]) === 'ok') salvaged.push(r);
    });
    setAside(records, function () {
      var del = indexedDB.deleteDatabase(folder);
      del.onsuccess = del.onerror = del.onblocked = function () {
        done();
      };
    });
  }

  // Looks the store over and mends or sets aside what IDBFS could not read past; then `done`.
  function examineStore(done) {
    if (typeof indexedDB === 'undefined') return done();
    var req;
    try {
      req = indexedDB.open(folder);  // whatever its version
    } catch (e) {
      return done();
    }
    var fresh = false;
    req.onupgradeneeded = function () {
      fresh = true;  // none yet: a first run; IDBFS makes it
      req.transaction.abort();
    };
    req.onerror = function (e) {
      e.preventDefault();
      if (fresh) return done();
      remake(null, 'cannot be opened (' + req.error + ')', [], done);
    };
    req.onsuccess = function () {
      var db = req.result;
      var store = IDBFS.DB_STORE_NAME;
      if (!db.objectStoreNames.contains(store))
        return remake(db, 'has no store of files', [], done);
      var sound = db.version === IDBFS.DB_VERSION;
      var records = [];
      var damaged = [];
      var tx;
      try {
        tx = db.transaction(store, sound ? 'readwrite' : 'readonly');
      } catch (e) {
        return remake(db, 'cannot be read (' + e + ')', [], done);
      }
      var finish = function () {
        if (!sound)
          return remake(db, 'was made by a newer version of the page (' + db.version + ')',
                        records, done);
        db.close();
        setAside(damaged, done);
      };
      tx.oncomplete = finish;
      tx.onabort = function () {
        remake(db, 'cannot be read (' + tx.error + ')', records, done);
      };
      var cursorReq = tx.objectStore(store).openCursor();
      cursorReq.onsuccess = function () {
        var cursor = cursorReq.result;
        if (!cursor) return;
        var key = cursor.primaryKey;
        var value = cursor.value;
        records.push([key, value]);
        var verdict = examineRecord(key, value);
        if (sound && verdict === 'mend') {
          var t = value.timestamp;
          var parsed = new Date(typeof t === 'string' || typeof t === 'number' ? t : NaN);
          value.timestamp = isDate(parsed) ? parsed : new Date();
          cursor.update(value);
          say('a record whose timestamp was no date (' + String(t).slice(0, 40) + ') at ' + key +
              ' is mended');
        } else if (sound && verdict !== 'ok') {
          damaged.push([key, value]);
          cursor.delete();
          say(verdict + ' is set aside in ' + asideName);
        }
        cursor.continue();
      };
    }
  }

  // After the files are read in: a folder where the settings file belongs is moved aside, as a
  // damaged file is, and the files kept from a database made afresh are written back.
  function mendFolder() {
    var file = folder + '/settings.txt';
    try {
      if (FS.isDir(FS.lstat(file).mode)) {
        var aside = file + '.damaged';
        for (var n = 2; FS.analyzePath(aside).exists; ++n) aside = file + '.damaged.' + n;
        FS.rename(file, aside);
        say(file + ' was a folder; it is moved to ' + aside);
      }
    } catch (e) {
      // nothing there: a first run
    }
    salvaged.forEach(function (r) {
      var path = r[0];
      var entry = r[1];
      try {
        if (FS.analyzePath(path).exists) return;
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path);
        } else {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, entry.contents);
        }
      } catch (e) {
        say('the file ' + path + ' could not be kept (' + e + ')');
      }
    });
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
    examineStore(function () {
      FS.syncfs(true, function (err) {
        if (err) {
          // Nothing above explains it: start from what was read and write it all afresh.
          say('the store cannot be read (' + err + '); the game starts from what was read');
        }
        mendFolder();
        removeRunDependency('ninecells-settings');
      });
    });
  });

  var failureSaid = false;
  Module['ninecellsPersist'] = function persist() {
    if (!kept) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    var finished = function (err) {
      writing = false;
      if (err && !failureSaid)
        console.warn('ninecells: progress not written to the browser storage (' + err + ')');
      failureSaid = failureSaid || !!err;
      if (again) {
        again = false;
        persist();
      }
    };
    try {
      FS.syncfs(false, finished);
    } catch (err) {
      finished(err);
    }
  };

  // True when every save so far has reached the browser's storage.
  window['ninecellsSaved'] = function () {
    return !writing && !again;
  };
})();
