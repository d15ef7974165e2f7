#!/usr/bin/env python3
"""Writes fuzz/corpus/sharecode/: the share code of every shipped level as the program prints it
(code-N.txt), and the level's bytes inside it (level-N.bin), which the target also reads wrapped
in a code of their own (see fuzz/sharecode_fuzz.cpp). Run from the repository:
    python3 fuzz/sharecode_seeds.py [PROGRAM]     (default build/ninecells)"""
import base64
import os
import subprocess
import sys

program = sys.argv[1] if len(sys.argv) > 1 else 'build/ninecells'
out = 'fuzz/corpus/sharecode'
os.makedirs(out, exist_ok=True)
for name in os.listdir(out):
    os.remove(os.path.join(out, name))
for number in range(1, 121):
    code = subprocess.run([program, 'code', str(number)], check=True, capture_output=True,
                          text=True).stdout.strip()
    with open(os.path.join(out, 'code-%d.txt' % number), 'w') as f:
        f.write(code)
    body = code[1:]
    data = base64.urlsafe_b64decode(body + '=' * (-len(body) % 4))
    length, used = 0, 0
    while True:
        length |= (data[used] & 0x7F) << (7 * used)
        used += 1
        if not data[used - 1] & 0x80:
            break
    with open(os.path.join(out, 'level-%d.bin' % number), 'wb') as f:
        f.write(data[used:used + length])
print('%s: %d seeds' % (out, len(os.listdir(out))))
