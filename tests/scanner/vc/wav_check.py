# Reads a WAV file with Python's standard reader and prints its frames, rate, channels and
# sample width; a file the reader refuses ends with an error.
import sys
import wave

with wave.open(sys.argv[1], "rb") as w:
    w.readframes(w.getnframes())
    print(w.getnframes(), w.getframerate(), w.getnchannels(), w.getsampwidth())
