#!/usr/bin/env python3
"""Writes fuzz/corpus/board/: shipped levels in the board fuzz target's byte form (see the top of
fuzz/board_fuzz.cpp), each with its stored solution as the swipes. Run from the repository:
    python3 fuzz/board_seeds.py [EVERY]     (every EVERY-th level, default 3)"""
import os
import re
import sys

LEVELS = [1, 2, 5, 14, 15, 30, 45, 60, 75, 90, 105, 119, 120]
CODES = list(range(0, 31)) + [41, 42, 43, 77, 78, 79, 80]
WAYS = {'N': 0, 'E': 1, 'S': 2, 'W': 3}

every = int(sys.argv[1]) if len(sys.argv) > 1 else 3
text = open('assets/levels/catalogue.txt').read()
out = 'fuzz/corpus/board'
os.makedirs(out, exist_ok=True)
for name in os.listdir(out):
    os.remove(os.path.join(out, name))
for entry in re.findall(r'^level .*?^end\b', text, re.S | re.M):
    body = [line.split('#')[0].split() for line in entry.splitlines()]
    words = [w for line in body for w in line]
    number = int(words[1])
    if number % every:
        continue
    moves = int(words[words.index('moves') + 1])
    hard = int(words[words.index('hard') + 1])
    facing = words[words.index('facing') + 1]
    start = [i for i, line in enumerate(body) if line[:1] == ['grid']][0] + 1
    cells = []
    for line in body[start:]:
        if not line or not line[0].lstrip('-').isdigit():
            break
        cells += [int(c) for c in line]
    solution = []
    for line in body:
        if line[:2] == ['solution', 'normal']:
            solution = list(''.join(line[2:]))
    level = min(range(len(LEVELS)), key=lambda i: abs(LEVELS[i] - number))
    data = [level, moves - 2, hard - 2, 2 if facing == 'left' else 0]
    data += [CODES.index(c) if c in CODES else CODES.index(30) for c in cells[:81]]
    data += [0] * (85 - len(data))
    data += [WAYS[s] | (30 << 2) for s in solution if s in WAYS]
    with open(os.path.join(out, 'level-%d.bin' % number), 'wb') as f:
        f.write(bytes(data))
print('%s: %d seeds' % (out, len(os.listdir(out))))
