// The Web Audio backend's browser half: MP3s decoded once by the browser, one looping music
// source, effects through gain and pan. Browsers keep sound back until the player first touches
// the page; the music asked for by then starts from its beginning at that touch.
mergeInto(LibraryManager.library, {
  $WebAudio: {
    // (The build writes this object out as text: what it holds at first must be plain data, so
    // the maps are made when the backend opens.)
    context: null,
    wakingSince: 0, // when a touch last asked the browser for sound (performance.now()), 0: not asking
    decoded: null, // Map: path -> Promise of an AudioBuffer (null when it cannot be decoded)
    music: null, // {path, loop, source, playing, offset, startedAt}
    effects: null, // Map: handle -> {path, loop, pitch, pan, gain, source, offset, startedAt}
    effectsPaused: false,
    waiting: [], // effects asked for while a touch was waking the sound up: {effect, at}

    decode: function (path) {
      if (!WebAudio.decoded.has(path)) {
        let bytes;
        try {
          bytes = FS.readFile(path);
        } catch (error) {
          bytes = null;
        }
        const promise = !bytes ? Promise.resolve(null)
          : WebAudio.context.decodeAudioData(bytes.slice().buffer).catch((error) => {
            ccall("makeover_web_audio_broken", null, ["string", "string"],
              [path, `the browser cannot decode it: ${error}`]);
            return null;
          });
        WebAudio.decoded.set(path, promise);
      }
      return WebAudio.decoded.get(path);
    },

    // Plays `sound` from `offset` seconds into it; false while the browser still holds sound back.
    start: function (sound, offset) {
      const ctx = WebAudio.context;
      if (ctx.state !== "running") return false;
      WebAudio.decode(sound.path).then((buffer) => {
        if (!buffer || sound.source || !sound.playing) return;
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = sound.loop;
        source.playbackRate.value = sound.pitch || 1;
        let node = source;
        if (sound.gain !== undefined && sound.gain !== 1) {
          const gain = ctx.createGain();
          gain.gain.value = sound.gain;
          node.connect(gain);
          node = gain;
        }
        if (sound.pan && ctx.createStereoPanner) {
          const panner = ctx.createStereoPanner();
          panner.pan.value = Math.max(-1, Math.min(1, sound.pan));
          node.connect(panner);
          node = panner;
        }
        node.connect(ctx.destination);
        const at = sound.loop ? offset % buffer.duration : Math.min(offset, buffer.duration);
        source.start(0, at);
        sound.source = source;
        sound.startedAt = ctx.currentTime - at / (sound.pitch || 1);
        source.onended = () => {
          if (sound.source === source) sound.source = null;
          if (sound.onEnded) sound.onEnded();
        };
      });
      return true;
    },

    // Stops it where it is and remembers the place, so it can go on from there.
    hold: function (sound) {
      if (!sound.source) return;
      const ctx = WebAudio.context;
      const duration = sound.source.buffer.duration;
      const played = (ctx.currentTime - sound.startedAt) * (sound.pitch || 1);
      sound.offset = sound.loop ? played % duration : Math.min(played, duration);
      const source = sound.source;
      sound.source = null;
      source.onended = null;
      source.stop();
    },

    // Each touch until sound runs may ask for it: a browser can leave a resume() unsettled for
    // good (Firefox without a sound device), so one not answered within a second is asked again.
    unlock: function () {
      const ctx = WebAudio.context;
      if (!ctx || ctx.state === "running") return;
      const now = performance.now();
      if (WebAudio.wakingSince && now - WebAudio.wakingSince < WebAudio.RETRY_MS) return;
      WebAudio.wakingSince = now;
      const asked = now;
      ctx.resume().then(() => {
        if (ctx.state === "running") WebAudio.woken();
      }, () => {}).then(() => {
        // Only the latest ask decides whether one is under way.
        if (WebAudio.wakingSince === asked) WebAudio.wakingSince = 0;
      });
    },
    RETRY_MS: 1000,
    WAITING_MS: 3000, // an effect asked for longer ago than this is no longer the touch's

    // Sound runs: the music asked for meanwhile starts from its beginning, and the touches that
    // woke it are heard too (their clicks), where a browser took a while to start.
    woken: function () {
      const music = WebAudio.music;
      if (music && music.playing && !music.source) WebAudio.start(music, 0);
      const now = performance.now();
      // (No destructuring: the build's JavaScript minifier does not read it.)
      for (const waiting of WebAudio.waiting.splice(0)) {
        if (now - waiting.at > WebAudio.WAITING_MS || WebAudio.effectsPaused) continue;
        if (WebAudio.start(waiting.effect, 0)) {
          WebAudio.effects.set(waiting.effect.handle, waiting.effect);
        }
      }
      WebAudio.decodeAll();
    },

    // Every sound decoded once sound can be heard, so the first effects play at once; not before,
    // so the title's first frame does not wait for it.
    decodeAll: function () {
      let names = [];
      try {
        names = FS.readdir("/assets");
      } catch (error) {
        // No asset folder: each sound says so when it is asked for.
      }
      for (const name of names) {
        if (name.endsWith(".mp3")) WebAudio.decode(`/assets/${name}`);
      }
    },
  },

  makeover_web_audio_open__deps: ["$WebAudio"],
  makeover_web_audio_open: function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    WebAudio.context = new Context();
    WebAudio.decoded = new Map();
    WebAudio.effects = new Map();
    const unlock = () => WebAudio.unlock();
    for (const type of ["pointerdown", "touchend", "mousedown", "keydown"]) {
      document.addEventListener(type, unlock, { capture: true, passive: true });
    }
    return 1;
  },

  makeover_web_audio_play_music__deps: ["$WebAudio"],
  makeover_web_audio_play_music: function (path, loop) {
    if (WebAudio.music) WebAudio.hold(WebAudio.music);
    WebAudio.music = { path: UTF8ToString(path), loop: !!loop, playing: true, offset: 0 };
    WebAudio.start(WebAudio.music, 0);
  },

  makeover_web_audio_pause_music__deps: ["$WebAudio"],
  makeover_web_audio_pause_music: function () {
    const music = WebAudio.music;
    if (!music || !music.playing) return;
    WebAudio.hold(music);
    music.playing = false;
  },

  makeover_web_audio_resume_music__deps: ["$WebAudio"],
  makeover_web_audio_resume_music: function () {
    const music = WebAudio.music;
    if (!music || music.playing) return;
    music.playing = true;
    WebAudio.start(music, music.offset);
  },

  makeover_web_audio_play_effect__deps: ["$WebAudio"],
  makeover_web_audio_play_effect: function (handle, path, loop, pitch, pan, gain) {
    const effect = {
      handle, path: UTF8ToString(path), loop: !!loop, pitch, pan, gain, playing: true, offset: 0,
    };
    effect.onEnded = () => WebAudio.effects.delete(handle);
    if (WebAudio.effectsPaused) return;
    if (WebAudio.start(effect, 0)) {
      WebAudio.effects.set(handle, effect);
    } else if (WebAudio.wakingSince) {
      WebAudio.waiting.push({ effect, at: performance.now() });
    }
    // Otherwise sound is still held back (no touch yet): this one is not heard.
  },

  makeover_web_audio_pause_effects__deps: ["$WebAudio"],
  makeover_web_audio_pause_effects: function () {
    WebAudio.effectsPaused = true;
    for (const effect of WebAudio.effects.values()) {
      WebAudio.hold(effect);
      effect.playing = false;
    }
  },

  makeover_web_audio_resume_effects__deps: ["$WebAudio"],
  makeover_web_audio_resume_effects: function () {
    WebAudio.effectsPaused = false;
    for (const effect of WebAudio.effects.values()) {
      effect.playing = true;
      WebAudio.start(effect, effect.offset);
    }
  },
});
