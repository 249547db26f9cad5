// SPDX-License-Identifier: MIT
// The page's sound: Web Audio voices for the game's audio facade (hosts/web/web_audio_engine.h).
// The browser decodes the pack's MP3 and AAC files itself. A voice that is not looped tells the
// game when it has ended; one whose file cannot be played ends at once, with one console line
// per file. Browsers keep sound off until a person touches the page: unlock() is called then.
'use strict';

class LintleafAudio {
  constructor(module) {
    this.module = module;
    const Context = window.AudioContext || window.webkitAudioContext;
    this.context = Context ? new Context() : null;
    this.buffers = new Map();  // file -> Promise of AudioBuffer or null
    this.voices = new Map();   // voice id -> voice
    this.reported = new Set();
    if (!this.context) {
      console.log('sound: this browser has no Web Audio; the game plays silently');
      return;
    }
    // One line each time sound comes on, however many events of one touch asked for it.
    let running = this.context.state === 'running';
    if (!running) console.log('sound: off until the first touch or key');
    this.context.addEventListener('statechange', () => {
      const now = this.context.state === 'running';
      if (now && !running) console.log('sound: on');
      running = now;
    });
  }

  unlock() {
    if (this.context && this.context.state === 'suspended') this.context.resume().catch(() => {});
  }

  state() {
    return this.context ? this.context.state : 'none';
  }

  // What plays now, for a look from outside: [{voice, file, loop, paused, volume}].
  playing() {
    return [...this.voices].filter(([, v]) => v.source || v.paused || !this.context)
        .map(([id, v]) => ({voice: id, file: v.file, loop: v.loop, paused: v.paused,
                            volume: v.gain ? v.gain.gain.value : v.volume}));
  }

  report(file, why) {
    if (this.reported.has(file)) return;
    this.reported.add(file);
    console.log(`sound: cannot play '${file}': ${why}`);
  }

  buffer(file) {
    let decoded = this.buffers.get(file);
    if (decoded) return decoded;
    let bytes = null;
    try {
      bytes = this.module.FS.readFile('/assets/' + file);
    } catch (e) {
      bytes = null;
    }
    if (!bytes) {
      this.report(file, 'not in the asset pack');
      decoded = Promise.resolve(null);
    } else {
      // decodeAudioData takes the buffer over, so it gets a copy.
      decoded = this.context.decodeAudioData(bytes.slice().buffer).catch(() => {
        this.report(file, 'the browser cannot decode it');
        return null;
      });
    }
    this.buffers.set(file, decoded);
    return decoded;
  }

  preload(file) {
    if (this.context) this.buffer(file);
  }

  unload(file) {
    this.buffers.delete(file);
    this.reported.delete(file);
  }

  start(id, file, loop, volume) {
    const voice = {file, loop, volume, paused: false, source: null, gain: null, buffer: null,
                   startedAt: 0, offset: 0};
    this.voices.set(id, voice);
    if (!this.context) return;  // silent: as far as the game knows it plays until stopped
    voice.gain = this.context.createGain();
    voice.gain.gain.value = volume;
    voice.gain.connect(this.context.destination);
    this.buffer(file).then((buffer) => {
      if (this.voices.get(id) !== voice) return;  // stopped while it was decoded
      if (!buffer) {
        this.end(id, voice);
        return;
      }
      voice.buffer = buffer;
      if (!voice.paused) this.play(id, voice, 0);
    });
  }

  play(id, voice, offset) {
    const source = this.context.createBufferSource();
    source.buffer = voice.buffer;
    source.loop = voice.loop;
    source.connect(voice.gain);
    source.onended = () => {
      if (voice.source === source && this.voices.get(id) === voice) this.end(id, voice);
    };
    voice.source = source;
    voice.startedAt = this.context.currentTime - offset;
    source.start(0, offset);
  }

  end(id, voice) {
    this.release(id, voice);
    this.module._lintleaf_voice_ended(id);
  }

  release(id, voice) {
    this.voices.delete(id);
    if (voice.source) {
      const source = voice.source;
      voice.source = null;
      source.onended = null;
      source.stop();
    }
    if (voice.gain) voice.gain.disconnect();
  }

  position(voice) {
    const elapsed = this.context.currentTime - voice.startedAt;
    const length = voice.buffer.duration;
    return voice.loop ? elapsed % length : Math.min(elapsed, length);
  }

  pause(id) {
    const voice = this.voices.get(id);
    if (!voice || voice.paused) return;
    voice.paused = true;
    if (voice.source) {
      voice.offset = this.position(voice);
      const source = voice.source;
      voice.source = null;
      source.onended = null;
      source.stop();
    }
  }

  resume(id) {
    const voice = this.voices.get(id);
    if (!voice || !voice.paused) return;
    voice.paused = false;
    if (voice.buffer) this.play(id, voice, voice.offset);
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (voice) this.release(id, voice);
  }

  setVolume(id, volume) {
    const voice = this.voices.get(id);
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  }
}
