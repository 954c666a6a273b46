#!/usr/bin/env python3
"""Checks that no identifier in the C++ sources is named after a form, a numbered form control
or a Dutch word: python3 source_names.py DIR [DIR ...].

The documented form and control names live on where a user or a file sees them (object names,
settings, captions), so string and character literals and comments are skipped; only code is
looked at. Prints each offending identifier with its place and exits 1 when there is one."""
import os
import re
import sys

FORBIDDEN = [
    # forms and the classes named after them
    re.compile(r'(^|_)frm_|^cls[A-Z]|com396|mdi_editor2008'),
    # handlers and members named after numbered controls: Command14_Click, text1_, lv3, timer2_tick
    re.compile(r'(^|_)(command|text|label|combo|check|option|frame|picture|list|listview|lv|hscroll|'
               r'vscroll|timer|sstab|slider|image|shape|msflexgrid|cmd|txt|lbl|cbo|chk|opt|dir|'
               r'drive|mnu)[0-9]+(_|$)', re.I),
    # Dutch routine words
    re.compile(r'(^|_)(vul|maak|einde|leeg|bewaar|laatzien|statoes|showie|dokey|tab_klik|uitlijn|'
               r'valideer|filtert|deelfactor|systekst|popie|uppie|scalie|convertie)', re.I),
]

TOKEN = re.compile(r'''
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<include>\#\s*include\s*[<"][^>"\n]*[>"])
  | (?P<number>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
''', re.S | re.X)


def offending_names(text):
    for match in TOKEN.finditer(text):
        name = match.group('ident')
        if name and any(rule.search(name) for rule in FORBIDDEN):
            yield text.count('\n', 0, match.start()) + 1, name


def main(roots):
    found = 0
    for root in roots:
        for folder, _, files in sorted(os.walk(root)):
            for file_name in sorted(files):
                path = os.path.join(folder, file_name)
                if not file_name.endswith(('.h', '.cpp')):
                    continue
                if any(rule.search(os.path.splitext(file_name)[0]) for rule in FORBIDDEN):
                    print(f'{path}: file named {file_name}')
                    found += 1
                with open(path, encoding='utf-8', errors='replace') as source:
                    text = source.read()
                for line, name in offending_names(text):
                    print(f'{path}:{line}: {name}')
                    found += 1
    if found:
        print(f'{found} names after forms, numbered controls or Dutch words')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['src']))
