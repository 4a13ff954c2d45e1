// The page around the game's canvas: what the game's web backend asks of the browser
// (platform/web/page.cpp calls `tdPage`), and what only the page hears, handed to the game
// (the exported td_page_* functions). Loaded before thirteen-doors.js, which reads `Module`.
'use strict';

var tdPage = (function () {
  var canvas = document.getElementById('canvas');
  var input = document.getElementById('text-input');
  // The hidden input always holds this one character, so that a phone's keyboard has
  // something to delete and reports Backspace as an input event.
  var kept = ' ';
  var composing = false;
  var wakeWanted = false;
  var wakeLock = null;
  var requests = new Map();
  var query = null;
  var started = false;

  function call(name, text) {
    if (started) Module.ccall(name, null, text === undefined ? [] : ['string'],
                              text === undefined ? [] : [text]);
  }

  // The canvas fills the window; its pixels are the device's (platform/web/web_platform.cpp).
  function cssSize() {
    var w = window.innerWidth, h = window.innerHeight;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    return [w, h];
  }
  function resized() {
    cssSize();
    call('td_page_resized');
  }
  window.addEventListener('resize', resized);
  window.addEventListener('orientationchange', resized);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
  // A change of the device pixel ratio (zoom, another screen) fires no resize everywhere.
  function watchPixelRatio() {
    var media = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    media.addEventListener('change', function () { resized(); watchPixelRatio(); }, {once: true});
  }
  watchPixelRatio();

  // The back key: a history entry of our own, pushed again each time back takes it.
  history.pushState({thirteenDoors: true}, '');
  window.addEventListener('popstate', function () {
    history.pushState({thirteenDoors: true}, '');
    call('td_page_key', 'back');
  });

  // The hidden input: what a phone's keyboard types reaches the focused field.
  function resetInput() {
    input.value = kept;
    input.setSelectionRange(kept.length, kept.length);
  }
  var namedKeys = {Backspace: 'backspace', Enter: 'enter', Tab: 'tab', Escape: 'escape'};
  input.addEventListener('keydown', function (e) {
    e.stopPropagation();  // SDL's keyboard would hear it too
    var name = namedKeys[e.key];
    if (name && !composing) {
      e.preventDefault();
      call('td_page_key', name);
    }
  });
  input.addEventListener('keyup', function (e) { e.stopPropagation(); });
  input.addEventListener('keypress', function (e) { e.stopPropagation(); });
  function forward() {
    var value = input.value;
    if (value.length < kept.length) {
      call('td_page_key', 'backspace');
    } else if (value.length > kept.length) {
      call('td_page_text', value.startsWith(kept) ? value.slice(kept.length) : value);
    }
    resetInput();
  }
  input.addEventListener('compositionstart', function () { composing = true; });
  input.addEventListener('compositionend', function () { composing = false; forward(); });
  input.addEventListener('input', function () { if (!composing) forward(); });
  input.addEventListener('blur', function () { composing = false; });

  function focusTextInput(on) {
    if (on) {
      resetInput();
      input.focus({preventScroll: true});
    } else if (document.activeElement === input) {
      input.blur();
    }
  }

  // The screen kept awake while the game asks, where the browser has the Wake Lock API; a
  // hidden page loses its lock, so a shown one asks again.
  function requestWakeLock() {
    if (!wakeWanted || wakeLock || !('wakeLock' in navigator) ||
        document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLock = lock;
      lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
      if (!wakeWanted) lock.release();
    }, function () {});
  }
  function keepAwake(on) {
    wakeWanted = on;
    if (on) requestWakeLock();
    else if (wakeLock) { wakeLock.release(); wakeLock = null; }
  }
  document.addEventListener('visibilitychange', requestWakeLock);

  // HTTP for platform/web/fetch_http.cpp: each request ends in one call of td_fetch_answered
  // or td_fetch_failed, unless it was aborted.
  function fetchFor(owner, id, url, connectMs, totalMs, maxBytes) {
    var key = owner + ':' + id;
    var control = new AbortController();
    var request = {control: control, reason: null};
    requests.set(key, request);
    function stop(reason) { request.reason = reason; control.abort(); }
    var firstAnswer = setTimeout(function () {
      stop('no answer within ' + connectMs + ' ms');
    }, connectMs);
    var whole = setTimeout(function () { stop('timed out after ' + totalMs + ' ms'); }, totalMs);
    function failed(reason) {
      if (requests.get(key) !== request) return;
      requests.delete(key);
      Module.ccall('td_fetch_failed', null, ['number', 'number', 'string'], [owner, id, reason]);
    }
    (async function () {
      var response = await fetch(url, {signal: control.signal, credentials: 'omit'});
      clearTimeout(firstAnswer);
      var chunks = [], size = 0;
      if (response.body) {
        var reader = response.body.getReader();
        for (;;) {
          var part = await reader.read();
          if (part.done) break;
          size += part.value.length;
          if (size > maxBytes) {
            stop('the body is over ' + maxBytes + ' bytes');
            throw new Error(request.reason);
          }
          chunks.push(part.value);
        }
      }
      if (requests.get(key) !== request) return;
      requests.delete(key);
      var at = Module._malloc(Math.max(size, 1));
      var offset = at;
      chunks.forEach(function (c) { Module.HEAPU8.set(c, offset); offset += c.length; });
      Module._td_fetch_answered(owner, id, response.status, at, size);
      Module._free(at);
    })().catch(function (e) {
      failed(request.reason || (e && e.message) || String(e));
    }).finally(function () {
      clearTimeout(firstAnswer);
      clearTimeout(whole);
    });
  }
  function abortFetch(owner, id) {
    var key = owner + ':' + id;
    var request = requests.get(key);
    if (!request) return;
    requests.delete(key);
    request.control.abort();
  }

  // A tap lets the page open one tab: a later address of the same tap (the same task of the
  // browser's) is only visited.
  var tabOpened = false;
  function open(url) {
    if (tabOpened) {
      fetch(url, {mode: 'no-cors', credentials: 'omit', keepalive: true}).catch(function () {});
      return;
    }
    window.open(url, '_blank', 'noopener');
    tabOpened = true;
    setTimeout(function () { tabOpened = false; }, 0);
  }

  // Once the game has ended (or could not start): a plain page and a way to start again.
  function showEnded(message) {
    keepAwake(false);
    started = false;
    canvas.remove();
    input.remove();
    var ended = document.getElementById('ended');
    ended.querySelector('p').textContent = message;
    ended.hidden = false;
    ended.querySelector('button').addEventListener('click', function () {
      location.replace(location.href);
    });
  }

  function queryAssignments() {
    if (!query) {
      query = [];
      new URLSearchParams(location.search).forEach(function (value, name) {
        query.push(name + '=' + value);
      });
    }
    return query;
  }

  // The walkthrough's video (platform/web/web_video.cpp): elements under the canvas, which
  // is see-through where the game draws the picture. The game's clock leads: an element plays
  // while the position asked of it moves on and pauses soon after it stops.
  var videos = new Map();
  var nextVideo = 1;
  var kDrift = 0.3;       // seconds apart before the element seeks to the game's position
  var kStandStill = 250;  // ms without a later position before the element pauses
  var video = {
    open: function (url) {
      var el = document.createElement('video');
      el.className = 'td-video';
      el.preload = 'auto';
      el.playsInline = true;
      el.src = url;
      document.body.insertBefore(el, canvas);
      var id = nextVideo++;
      videos.set(id, {el: el, asked: -1, shown: -1, timer: 0, wasReady: false});
      return id;
    },
    close: function (id) {
      var v = videos.get(id);
      if (!v) return;
      videos.delete(id);
      clearTimeout(v.timer);
      v.el.pause();
      v.el.removeAttribute('src');
      v.el.load();
      v.el.remove();
    },
    // 0 opening, 1 ready, 2 failed. One that broke off after its first picture stays ready
    // until the game has asked for all it had.
    status: function (id) {
      var v = videos.get(id), el = v.el;
      if (el.error) {
        var had = el.buffered.length ? el.buffered.end(el.buffered.length - 1) : 0;
        return v.wasReady && v.asked < had - 0.05 ? 1 : 2;
      }
      if (el.readyState >= 2 && el.videoWidth > 0) v.wasReady = true;
      return v.wasReady ? 1 : 0;
    },
    // 0 none, 1 unreachable (no answer), 2 unplayable (not a video that plays), 3 broke off.
    failure: function (id) {
      var v = videos.get(id), el = v.el;
      if (!el.error || video.status(id) !== 2) return 0;
      if (v.wasReady) return 3;
      return el.error.code === MediaError.MEDIA_ERR_NETWORK ||
          el.error.code === MediaError.MEDIA_ERR_ABORTED ? 1 : 2;
    },
    duration: function (id) {
      var d = videos.get(id).el.duration;
      return isFinite(d) ? d : 0;
    },
    size: function (id) {
      var el = videos.get(id).el;
      return [el.videoWidth, el.videoHeight];
    },
    showAt: function (id, seconds) {
      var v = videos.get(id), el = v.el;
      if (seconds > v.asked + 1e-3 && v.asked >= 0) {
        if (el.paused && !el.ended) el.play().catch(function () {});
        clearTimeout(v.timer);
        v.timer = setTimeout(function () { el.pause(); }, kStandStill);
      }
      if (Math.abs(el.currentTime - seconds) > kDrift && !el.seeking) el.currentTime = seconds;
      v.asked = seconds;
      var changed = el.currentTime !== v.shown;
      v.shown = el.currentTime;
      return changed;
    },
    buffering: function (id) {
      var el = videos.get(id).el;
      return !el.ended && (el.seeking || el.readyState < 3);
    },
    ended: function (id) {
      var el = videos.get(id).el;
      return el.ended && !el.error;
    },
    seek: function (id, seconds) { videos.get(id).el.currentTime = seconds; },
    place: function (id, x, y, w, h, alpha) {
      var el = videos.get(id).el;
      var css = canvas.clientWidth / canvas.width;  // CSS pixels of one canvas pixel
      el.style.left = x * css + 'px';
      el.style.top = y * css + 'px';
      el.style.width = w * css + 'px';
      el.style.height = h * css + 'px';
      el.style.opacity = alpha;
      el.style.display = 'block';
    }
  };

  // The game's sound (platform/web/web_audio.cpp): buffers made once from each sound's
  // samples, and a buffer source through a gain node of its own for every play. The browser
  // mixes them on its audio thread; the page hears of a sound again only when it ends.
  var audioContext = null;
  var buffers = [];
  var sounds = new Map();  // channel: {source, gain}, until the sound ends or is stopped
  var played = 0;
  function release(channel, sound) {
    if (sounds.get(channel) === sound) sounds.delete(channel);
  }
  var audio = {
    open: function () {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      try {
        audioContext = new Context();
      } catch (e) {
        return false;
      }
      audioContext.addEventListener('statechange', resumeSound);
      resumeSound();
      return true;
    },
    close: function () {
      audio.stopAll();
      if (audioContext) audioContext.close().catch(function () {});
      audioContext = null;
    },
    // Interleaved samples into a new buffer: its number, from 1.
    add: function (samples, channels, rate) {
      var frames = samples.length / channels;
      var buffer = audioContext.createBuffer(channels, frames, rate);
      for (var c = 0; c < channels; c++) {
        var out = buffer.getChannelData(c);
        if (channels === 1) out.set(samples);
        else for (var i = 0; i < frames; i++) out[i] = samples[i * channels + c];
      }
      buffers.push(buffer);
      return buffers.length;
    },
    // From `offset` seconds on, then `loops` more times from there (for ever when < 0).
    play: function (number, channel, offset, loops, volume) {
      var buffer = buffers[number - 1];
      if (!buffer || !(offset < buffer.duration)) return false;
      var gain = audioContext.createGain();
      gain.gain.value = volume;
      gain.connect(audioContext.destination);
      var source = audioContext.createBufferSource();
      source.buffer = buffer;
      source.connect(gain);
      if (loops !== 0) {
        source.loop = true;
        source.loopStart = offset;
        source.loopEnd = buffer.duration;
      }
      // A suspended context's clock stands still, so the end falls right once it resumes.
      var began = audioContext.currentTime;
      source.start(began, offset);
      if (loops > 0) source.stop(began + (loops + 1) * (buffer.duration - offset));
      var sound = {source: source, gain: gain};
      sounds.set(channel, sound);
      played++;
      source.onended = function () {
        release(channel, sound);
        gain.disconnect();
      };
      return true;
    },
    playing: function (channel) { return sounds.has(channel); },
    setVolume: function (channel, volume) {
      var sound = sounds.get(channel);
      if (sound) sound.gain.gain.value = volume;
    },
    stop: function (channel) {
      var sound = sounds.get(channel);
      if (!sound) return;
      release(channel, sound);
      sound.source.stop();
    },
    stopAll: function () {
      sounds.forEach(function (sound) { sound.source.stop(); });
      sounds.clear();
    },
    // For the page's test and benchmark: the context's state and what plays.
    state: function () {
      var playing = [];
      sounds.forEach(function (sound, channel) {
        playing.push({channel: channel, loop: sound.source.loop,
                      duration: sound.source.buffer.duration, volume: sound.gain.gain.value});
      });
      return {context: audioContext ? audioContext.state : 'none',
              time: audioContext ? audioContext.currentTime : 0, played: played,
              playing: playing};
    }
  };

  // Sound starts with the first tap: the end of a touch, a click or a key, which every browser
  // counts as a gesture that may start sound (the start of a touch is not one). The page
  // listens for one whenever its context stands still (a browser may suspend it again, or
  // interrupt it for a call), and only then.
  var gestures = ['touchend', 'pointerup', 'keydown'];
  function resumeSound() {
    var state = audioContext ? audioContext.state : 'closed';
    if (state === 'suspended' || state === 'interrupted') {
      audioContext.resume().catch(function () {});
    }
    var waiting = state !== 'running' && state !== 'closed';
    gestures.forEach(function (type) {
      if (waiting) document.addEventListener(type, resumeSound, true);
      else document.removeEventListener(type, resumeSound, true);
    });
  }

  // The moment of the first picture, for the page's benchmark.
  function firstPicture() {
    window.tdFirstPictureMs = performance.now();
    performance.mark('td-first-picture');
  }

  // The game draws only what changed since the last picture (platform/web/web_platform.cpp):
  // the canvas must keep its pixels between frames, which WebGL does only when asked. Flat
  // art needs no depth, stencil or multisampling, which would only cost each frame.
  var getContext = canvas.getContext.bind(canvas);
  canvas.getContext = function (type, attributes) {
    if (String(type).startsWith('webgl')) {
      attributes = Object.assign({}, attributes, {
        preserveDrawingBuffer: true, antialias: false, depth: false, stencil: false,
        powerPreference: 'low-power'
      });
    }
    return getContext(type, attributes);
  };

  cssSize();
  return {
    cssSize: cssSize, query: queryAssignments, focusTextInput: focusTextInput,
    keepAwake: keepAwake, open: open, fetch: fetchFor, abortFetch: abortFetch, showEnded: showEnded,
    firstPicture: firstPicture, video: video, audio: audio, started: function () { started = true; }
  };
})();

var Module = {
  canvas: document.getElementById('canvas'),
  onRuntimeInitialized: function () {
    performance.mark('td-runtime-ready');  // the wasm compiled and the assets unpacked
    tdPage.started();
  },
  onAbort: function (what) { tdPage.showEnded('The game stopped: ' + what); }
};

// Offline: the service worker keeps the game's files once the page has loaded.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
}
