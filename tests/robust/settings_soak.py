#!/usr/bin/env python3
"""Two games hammering one settings file while a third process reads it.

    python3 tests/robust/settings_soak.py [BUILD_DIR [SECONDS]]     (build, 60 s by default)

Two workers run `ninecells run --headless --settings FILE` one after another for SECONDS, each
run recording numbered wins (`set KEY 1`) with a dump after each, and now and then killed
(SIGKILL) at a random moment. A run that finds the file held by the other plays in memory and
says so; its wins are not saved. A reader opens and reads the file as fast as it can all the
while. The soak passes when every read found a whole file (the header, then whole "KEY VALUE"
lines, no key twice) and, after both stop, the file holds every win a run reported saved: every
win whose dump came out of a run that did not say it plays in memory (a dump comes out after
the win's save). Exit status 0 when it passes; what it saw is printed either way.
"""
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

HEADER = "ninecells-settings 1"
LINE = re.compile(r"^[!-~]+ -?[0-9]+$")
WINS_A_RUN = 8


def whole(text):
    """None when `text` is a whole settings file, else what is wrong with it."""
    if not text.endswith("\n"):
        return "does not end with a whole line"
    lines = text.split("\n")[:-1]
    if not lines or lines[0] != HEADER:
        return "no header"
    seen = set()
    for line in lines[1:]:
        if not LINE.match(line):
            return "a broken line %r" % line[:80]
        key = line.split(" ")[0]
        if key in seen:
            return "key %s twice" % key
        seen.add(key)
    return None


def values(text):
    return dict(line.split(" ") for line in text.split("\n")[1:] if line)


class Soak:
    def __init__(self, exe, seconds, folder):
        self.exe = exe
        self.deadline = time.monotonic() + seconds
        self.path = os.path.join(folder, "settings.txt")
        with open(self.path, "w") as f:
            f.write(HEADER + "\n")
        self.lock = threading.Lock()
        self.reported = set()  # wins a run reported saved
        self.runs = {"saved": 0, "in memory": 0, "killed": 0, "failed": 0}
        self.reads = 0
        self.broken = []

    def worker(self, name):
        rng = random.Random(name)
        run = 0
        while time.monotonic() < self.deadline:
            run += 1
            keys = ["win.%s.%d.%d" % (name, run, i) for i in range(WINS_A_RUN)]
            script = "".join("set %s 1\nframes 1\ndump\n" % k for k in keys)
            p = subprocess.Popen([self.exe, "run", "--headless", "--settings", self.path],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
            kill = rng.random() < 0.3
            if kill:
                timer = threading.Timer(rng.uniform(0.0, 0.15), p.kill)
                timer.start()
            try:
                out, err = p.communicate(script, timeout=60)
            except BrokenPipeError:
                out, err = p.communicate()
            if kill:
                timer.cancel()
            dumped = out.count("\n")
            with self.lock:
                if p.returncode == -signal.SIGKILL:
                    self.runs["killed"] += 1
                elif p.returncode != 0:
                    self.runs["failed"] += 1
                    self.broken.append("run %s %d ended %d: %s" % (name, run, p.returncode, err))
                if "will not be saved" in err:
                    self.runs["in memory"] += 1
                    if "in use by another ninecells" not in err:
                        self.broken.append("run %s %d: %s" % (name, run, err.strip()))
                    continue
                if p.returncode == 0:
                    self.runs["saved"] += 1
                if err and p.returncode == 0:
                    self.broken.append("run %s %d said: %s" % (name, run, err.strip()))
                self.reported.update(keys[:dumped])

    def reader(self):
        while time.monotonic() < self.deadline:
            try:
                with open(self.path) as f:
                    text = f.read()
            except FileNotFoundError:
                with self.lock:
                    self.broken.append("the file was missing")
                continue
            problem = whole(text)
            with self.lock:
                self.reads += 1
                if problem:
                    self.broken.append("a read found a file that %s" % problem)

    def run(self):
        threads = [threading.Thread(target=self.worker, args=(n,)) for n in ("a", "b")]
        threads.append(threading.Thread(target=self.reader))
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        # One more start, as a player's next: it drops what a killed save left beside the file.
        subprocess.run([self.exe, "run", "--headless", "--settings", self.path], input="dump\n",
                       capture_output=True, text=True, check=False)
        with open(self.path) as f:
            text = f.read()
        problem = whole(text)
        if problem:
            self.broken.append("the final file %s" % problem)
        kept = values(text)
        missing = sorted(k for k in self.reported if k not in kept)
        if missing:
            self.broken.append("%d reported wins are not in the file, as %s" %
                               (len(missing), missing[:5]))
        folder = os.path.dirname(self.path)
        others = sorted(n for n in os.listdir(folder) if n != "settings.txt")
        if others:
            self.broken.append("files left beside it: %s" % others[:5])
        print("runs: %s" % ", ".join("%d %s" % (v, k) for k, v in self.runs.items()))
        print("reads of the file: %d, all whole: %s" %
              (self.reads, "no" if any("read" in b for b in self.broken) else "yes"))
        print("wins reported saved: %d, in the file: %d" %
              (len(self.reported), len(self.reported) - len(missing)))
        for b in self.broken[:20]:
            print("FAULT: " + b)
        return 0 if not self.broken else 1


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    exe = os.path.abspath(os.path.join(build, "ninecells"))
    if not os.access(exe, os.X_OK):
        print("no program at %s: build first" % exe)
        return 2
    with tempfile.TemporaryDirectory(prefix="ninecells-soak-") as folder:
        return Soak(exe, seconds, folder).run()


if __name__ == "__main__":
    sys.exit(main())
