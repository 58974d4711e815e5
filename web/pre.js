// Runs inside the program's script before main(): the canvas, the saved-data folder kept in the
// browser's storage (IndexedDB through IDBFS), and the writes of that folder.
Module.canvas = document.getElementById('canvas');
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('unspool-saved-data');
  // Read what the browser kept before the store opens; a failure starts with no saved data.
  FS.syncfs(true, function (err) {
    if (err) console.warn('unspool: the saved data could not be read back: ' + err);
    removeRunDependency('unspool-saved-data');
  });
});

// One write to the browser's storage at a time; requests during a write make one more after it.
// A write copies the changed files of /data in one IndexedDB transaction.
(function () {
  var writing = false, again = false;
  Module.unspoolFlushes = 0;  // completed writes, for tests
  function flush() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('unspool: the saved data could not be written: ' + err);
      else Module.unspoolFlushes++;
      if (again) { again = false; flush(); }
    });
  }
  Module.unspoolFlushData = function () { setTimeout(flush, 0); };
  // A page that is hidden may be killed without another word (phones do that): write then too.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();

Module.unspoolStarted = function () {
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
  Module.unspoolStartedAt = performance.now();
};
