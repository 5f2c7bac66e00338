#!/usr/bin/env python3
"""Synthesises the game's music and sound effects as PCM WAV files (standard library only).

  tools/make_sounds.py music [DIR]     the songs, into DIR (data/resources/Audio/Music)
  tools/make_sounds.py effects [DIR]   the effects, into DIR (data/resources/Audio/Effects)

Each song is a whole number of bars of pads, bass, a lead line and light drums; notes that
ring past the last bar wrap round to the first, so the song loops without a seam. The
build makes the songs (they are large and never edited by hand); the effects are small and
kept in the repository. The same script always writes the same bytes.
"""
import math, os, random, struct, sys

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "resources", "Audio")
TABLE = 2048


def table(harmonics):
    """One cycle of a tone made of (partial, amplitude) pairs, peak-normalised."""
    t = [sum(a * math.sin(2 * math.pi * n * i / TABLE) for n, a in harmonics) for i in range(TABLE)]
    peak = max(abs(v) for v in t) or 1.0
    return [v / peak for v in t]


WAVES = {
    "pad": table([(1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12), (5, 0.08)]),
    "bass": table([(1, 1.0), (2, 0.35), (3, 0.1)]),
    "lead": table([(1, 1.0), (3, 0.22), (5, 0.08), (2, 0.15)]),
    "bell": table([(1, 1.0), (2, 0.5), (4, 0.25), (6, 0.1)]),
}


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Track:
    """A circular buffer for a loop (what is written past the end comes round to the start);
    for an effect, what falls past the end is dropped."""

    def __init__(self, seconds, wrap=True):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.wrap = wrap

    def span(self, s0, total):
        """How many samples from s0 on may be written."""
        return total if self.wrap else max(0, min(total, self.n - s0))

    def note(self, wave, midi, start, length, volume, attack=0.01, release=0.2, detune=0.0, pan_wobble=0.0):
        tab = WAVES[wave]
        f = freq(midi) * (1 + detune)
        step = f * TABLE / RATE
        total = int((length + release) * RATE)
        s0 = int(start * RATE)
        a = max(int(attack * RATE), 1)
        hold = max(int(length * RATE), a)
        r = max(int(release * RATE), 1)
        phase = 0.0
        buf, n = self.buf, self.n
        for i in range(self.span(s0, total)):
            if i < a:
                env = i / a
            elif i < hold:
                env = 1.0
            else:
                env = max(0.0, 1.0 - (i - hold) / r)
            buf[(s0 + i) % n] += tab[int(phase) & (TABLE - 1)] * env * volume
            phase += step

    def pluck(self, wave, midi, start, volume, decay=0.35):
        tab = WAVES[wave]
        step = freq(midi) * TABLE / RATE
        s0 = int(start * RATE)
        total = int(decay * 4 * RATE)
        buf, n = self.buf, self.n
        phase = 0.0
        k = 1.0 / (decay * RATE)
        for i in range(self.span(s0, total)):
            env = math.exp(-i * k) * min(1.0, i / 40.0)
            buf[(s0 + i) % n] += tab[int(phase) & (TABLE - 1)] * env * volume
            phase += step

    def kick(self, start, volume):
        s0 = int(start * RATE)
        phase = 0.0
        for i in range(self.span(s0, int(0.25 * RATE))):
            t = i / RATE
            f = 45 + 90 * math.exp(-t * 30)
            phase += 2 * math.pi * f / RATE
            self.buf[(s0 + i) % self.n] += math.sin(phase) * math.exp(-t * 14) * volume

    def hat(self, start, volume, rng, length=0.05):
        s0 = int(start * RATE)
        last = 0.0
        for i in range(self.span(s0, int(length * RATE))):
            x = rng.uniform(-1, 1)
            hp = x - last  # a crude high-pass keeps it a hiss, not a thud
            last = x
            self.buf[(s0 + i) % self.n] += hp * math.exp(-i / (length * RATE / 5)) * volume

    def brush(self, start, volume, rng):
        self.hat(start, volume, rng, length=0.18)


def smooth(buf, amount):
    """A one-pole low-pass, run twice round the loop so its start matches its end."""
    out = list(buf)
    y = 0.0
    for _ in range(2):
        for i, x in enumerate(buf):
            y += amount * (x - y)
            out[i] = y
    return out


def finish(buf):
    peak = max(abs(v) for v in buf) or 1.0
    g = 1.6 / peak
    return [math.tanh(v * g) * 0.78 for v in buf]


# Chords as MIDI root and intervals; each song a progression of bars.
MINOR = [0, 3, 7]
MAJOR = [0, 4, 7]
MIN7 = [0, 3, 7, 10]
DOM7 = [0, 4, 7, 10]
MAJ7 = [0, 4, 7, 11]

SONGS = {
    "bureau_theme_01": dict(bpm=92, seed=11, scale=[0, 2, 3, 5, 7, 8, 10], key=57, swing=0.0,
                            chords=[(57, MIN7), (53, MAJ7), (48, MAJ7), (55, DOM7), (57, MIN7), (50, MIN7), (52, DOM7), (57, MIN7)]),
    "bureau_theme_02": dict(bpm=80, seed=23, scale=[0, 2, 3, 5, 7, 9, 10], key=50, swing=0.12,
                            chords=[(50, MIN7), (55, DOM7), (50, MIN7), (57, MIN7), (46, MAJ7), (48, DOM7), (50, MIN7), (55, DOM7)]),
    "bureau_theme_03": dict(bpm=104, seed=37, scale=[0, 2, 3, 5, 7, 8, 10], key=52, swing=0.0,
                            chords=[(52, MINOR), (48, MAJOR), (50, MAJOR), (47, MINOR), (52, MINOR), (45, MINOR), (47, DOM7), (52, MINOR)]),
}


def song(bpm, seed, scale, key, swing, chords, min_seconds=64.0):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = len(chords) * math.ceil(min_seconds / (bar * len(chords)))
    t = Track(bars * bar)
    lead_t = Track(bars * bar)
    melody_pitch = key + 12
    for b in range(bars):
        root, shape = chords[b % len(chords)]
        start = b * bar
        section = (b // len(chords)) % 4  # the loop goes through four moods
        # Pads: the chord held over the bar, two detuned voices.
        for iv in shape:
            for d in (-0.003, 0.003):
                t.note("pad", root + iv, start, bar * 0.98, 0.045, attack=0.35, release=0.6, detune=d)
        # Bass: the root on one, the fifth or a walk on three.
        t.pluck("bass", root - 12, start, 0.32, decay=0.45)
        t.pluck("bass", root - 12 + (7 if section % 2 == 0 else shape[1]), start + 2 * beat, 0.26, decay=0.4)
        if section >= 2:
            t.pluck("bass", root - 12 + shape[-1], start + 3.5 * beat, 0.18, decay=0.2)
        # Drums: kick on one and three, hats on the eighths (swung), a brush on two and four.
        if section != 0 or b % 2 == 0:
            t.kick(start, 0.4)
            t.kick(start + 2 * beat, 0.3)
        for e in range(8):
            at = start + e * beat / 2 + (swing * beat if e % 2 else 0.0)
            t.hat(at, 0.05 if e % 2 else 0.08, rng)
        for e in (1, 3):
            t.brush(start + e * beat, 0.05, rng)
        # Lead: a line over the chord tones and the scale, quieter in the first mood.
        if section == 0 and b % 2:
            continue
        steps = [0, 1, 1.5, 2, 3, 3.5] if section == 3 else [0, 1, 2, 2.5, 3]
        for s in steps:
            if rng.random() < 0.25:
                continue
            tones = [root + 12 + iv for iv in shape] + [key + 12 + d for d in scale]
            near = sorted(tones, key=lambda p: abs(p - melody_pitch) + rng.random() * 4)
            melody_pitch = near[0] if rng.random() < 0.6 else near[min(2, len(near) - 1)]
            while melody_pitch > key + 24:
                melody_pitch -= 12
            while melody_pitch < key + 5:
                melody_pitch += 12
            length = beat * (0.9 if s % 1 == 0 else 0.45)
            lead_t.note("lead", melody_pitch, start + s * beat, length * 0.85, 0.09, attack=0.012, release=0.18)
            if section == 2 and rng.random() < 0.3:
                lead_t.pluck("bell", melody_pitch + 12, start + s * beat, 0.04, decay=0.5)
    lead = smooth(lead_t.buf, 0.35)
    mixed = [a + b for a, b in zip(smooth(t.buf, 0.55), lead)]
    return finish(mixed)


def effect(kind):
    rng = random.Random(kind)
    if kind == "ui_button_click":
        t = Track(0.09, wrap=False)
        t.pluck("bell", 84, 0.0, 0.5, decay=0.02)
        t.pluck("bass", 72, 0.0, 0.3, decay=0.015)
    elif kind == "menu_open":
        t = Track(0.45, wrap=False)
        for i, p in enumerate([67, 71, 74, 79]):
            t.pluck("bell", p, i * 0.045, 0.32, decay=0.08)
    elif kind == "menu_close":
        t = Track(0.42, wrap=False)
        for i, p in enumerate([79, 74, 71, 67]):
            t.pluck("bell", p, i * 0.04, 0.28, decay=0.07)
    elif kind == "ui_win_resource":
        t = Track(0.9, wrap=False)
        for i, p in enumerate([76, 79, 84, 88, 91]):
            t.pluck("bell", p, i * 0.06, 0.3, decay=0.12)
        for i in range(6):
            t.hat(0.05 + i * 0.07, 0.05, rng, length=0.03)
    else:
        raise SystemExit("no effect " + kind)
    buf = t.buf
    peak = max(abs(v) for v in buf) or 1.0
    return [v / peak * 0.8 for v in buf]


def write(path, samples):
    data = struct.pack("<%dh" % len(samples), *(int(max(-1.0, min(1.0, v)) * 32767) for v in samples))
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(head + b"data" + struct.pack("<I", len(data)) + data)
    os.replace(tmp, path)  # builds in two trees never see half a file


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    if what == "music":
        folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "Music")
        os.makedirs(folder, exist_ok=True)
        for name, tune in sorted(SONGS.items()):
            write(os.path.join(folder, name + ".wav"), song(**tune))
    elif what == "effects":
        folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "Effects")
        os.makedirs(folder, exist_ok=True)
        for name in ["menu_close", "menu_open", "ui_button_click", "ui_win_resource"]:
            write(os.path.join(folder, name + ".wav"), effect(name))
    else:
        raise SystemExit(__doc__)


main()
