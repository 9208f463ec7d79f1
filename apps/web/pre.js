// Runs before the game starts: the save folder is an IndexedDB-backed file system, filled from the
// browser's copy before main() opens the database, and copied back after every committed write.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/lumo-save');
  FS.mount(IDBFS, {}, '/lumo-save');
  addRunDependency('lumo-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('lumo: saved progress could not be read from the browser (' + err + ')');
    removeRunDependency('lumo-save');
  });
});

// One copy at a time; a write that lands while one runs asks for another after it, so the last
// state always reaches the browser's storage.
Module.lumoPersistState = { running: false, again: false, count: 0 };
Module.lumoPersist = function () {
  var st = Module.lumoPersistState;
  if (st.running) { st.again = true; return; }
  st.running = true;
  FS.syncfs(false, function (err) {
    st.running = false;
    st.count++;
    if (err) console.warn('lumo: progress could not be copied to the browser (' + err + ')');
    if (st.again) { st.again = false; Module.lumoPersist(); }
  });
};
