#!/usr/bin/env python3
"""Writes the table view's two sounds to assets/sounds/ as 16-bit mono WAV files at 22050 Hz:
beep.wav, the short tick of the last seconds of the player's move, and kuku.wav, the two falling notes
of a cuckoo played when a chat line calls "Ку-ку!".

Run from anywhere: python3 tools/art/make_sounds.py
"""

import math
import struct
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "sounds"
RATE = 22050


def tone(freq, seconds, volume=0.5):
    """A sine tone with a soft start and an exponential fade."""
    n = int(RATE * seconds)
    attack = int(RATE * 0.005)
    out = []
    for i in range(n):
        env = min(1.0, i / attack) * math.exp(-3.0 * i / n)
        out.append(volume * env * math.sin(2 * math.pi * freq * i / RATE))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def main():
    write("beep.wav", tone(1320, 0.08))
    write("kuku.wav", tone(784, 0.28) + silence(0.08) + tone(622, 0.4))


if __name__ == "__main__":
    main()
