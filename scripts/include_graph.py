#!/usr/bin/env python3
"""Checks how the sources under src/ include each other.

    python3 scripts/include_graph.py [SRC_DIR]

Two rules:
  - the layers run one way: core, model, ui, grid, then the feature folders (browser, editors,
    scanner/*, rr/*, gps, bulk, files, tools), then app; a file never includes one from a layer
    above its own. Files directly in src/ (main.cpp) belong to the application layer.
  - no two modules include each other, directly or through others. A module is a header and its
    source file together (app/main_window.h and app/main_window.cpp).

Prints each problem on its own line; the exit status is 1 when there is one, 0 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LAYERS = ['core', 'model', 'ui', 'grid', 'features', 'app']


def layer(path):
    parts = path.split('/')
    if len(parts) == 1:
        return LAYERS.index('app')  # main.cpp and its kind: the application itself
    return LAYERS.index(parts[0]) if parts[0] in LAYERS else LAYERS.index('features')


def module(path):
    return os.path.splitext(path)[0]


def read_edges(root):
    """The module graph, and the includes that go up a layer."""
    edges, upward = {}, []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, root).replace(os.sep, '/')
            with open(full, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(root, target)):
                    # A name relative to the including file; anything else (generated files,
                    # other libraries) is no part of the graph.
                    local = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                    if not os.path.exists(os.path.join(root, local)):
                        continue
                    target = local.replace(os.sep, '/')
                if module(target) != module(rel):
                    edges.setdefault(module(rel), set()).add(module(target))
                if layer(target) > layer(rel):
                    upward.append(f'{rel} includes {target}, a folder above it')
    return edges, upward


def circles(edges):
    """Every strongly connected group of more than one module (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    group.append(top)
                    if top == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    if not os.path.isdir(root):
        print(f'{root}: no such folder')
        return 2
    edges, problems = read_edges(root)
    problems += ['include circle: ' + ' <-> '.join(group) for group in circles(edges)]
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
