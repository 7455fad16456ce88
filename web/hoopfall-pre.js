// Runs inside the game's module before main: the save folder on IndexedDB, the pixel-ratio cap,
// and the page's life (hidden tab, closing page) carried to the audio and the save.
(function () {
  'use strict';

  // Above two pixels per point a phone spends its frames on sharpness no one sees.
  var pixelRatio = Math.min(window.devicePixelRatio || 1, 2);
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return pixelRatio; },
  });

  // A benchmark may run the game headless in the page; players always get the save folder.
  Module.arguments = window.hoopfallArguments || ['--data-dir', '/save'];

  // Whether saves reach lasting storage, and whether a write is under way (tests wait for it).
  var storage = Module.hoopfallStorage = { works: true, busy: false, writes: 0 };
  var syncAgain = false;

  function storageFailed(reason) {
    if (!storage.works) return;
    storage.works = false;
    console.warn('Hoopfall: this browser keeps no saves here (' + reason +
                 '); progress lasts until the page closes.');
  }

  function describe(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    if (typeof indexedDB === 'undefined') {
      storageFailed('no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('hoopfall-save');
    FS.syncfs(true, function (error) {
      if (error) storageFailed(describe(error));
      removeRunDependency('hoopfall-save');
    });
  });

  // Called by the game after each save; one write at a time, the newest always last.
  Module.hoopfallSyncSave = function () {
    if (!storage.works) return;
    if (storage.busy) {
      syncAgain = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      storage.writes++;
      if (error) storageFailed(describe(error));
      if (syncAgain) {
        syncAgain = false;
        Module.hoopfallSyncSave();
      }
    });
  };

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only from a touch or a key; the first one unlocks it.
  function unlockAudio() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  ['touchend', 'pointerdown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, { capture: true, passive: true });
  });

  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (context.state === 'suspended') context.resume();
  });
  // Saving writes the file and starts the copy to lasting storage.
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module._hoopfall_save();
  });
})();
