#!/usr/bin/python3

# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Fails on a link in the project's Markdown that points at nothing.

    check_links.py ROOT [FILE...]

FILE, relative to ROOT, defaults to README.md, CONTRIBUTING.md and every .md under docs/.
Checked are the links and images of Markdown (inline and by reference) and the src and
href of HTML tags: a relative path must name a file or folder inside ROOT, and an #anchor
a heading of the Markdown file it points into, named as GitHub names headings. Web
addresses are left alone: the check needs no network. Code blocks, code spans and HTML
comments hold no links. Prints each broken link as FILE:LINE: and exits 1 if there is one.
Standard library only.
"""
import os
import re
import sys
import unicodedata
from urllib.parse import unquote

DOCUMENTS = ("README.md", "CONTRIBUTING.md")
DOCS_FOLDER = "docs"

FENCE = re.compile(r" {0,3}(`{3,}|~{3,})")
INDENTED = re.compile(r"(?: {4}|\t)")
ATX_HEADING = re.compile(r" {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
CODE_SPAN = re.compile(r"(`+)(?!`)[\s\S]*?(?<!`)\1(?!`)")
COMMENT = re.compile(r"<!--[\s\S]*?-->")

LINK_TEXT = r"\[((?:[^\[\]\\]|\\.|\[[^\[\]]*\])*)\]"
DESTINATION = r"(<[^<>\n]*>|[^\s()<>]*(?:\([^\s()]*\)[^\s()<>]*)*)"
TITLE = r"""(?:\s+(?:"[^"]*"|'[^']*'|\([^()]*\)))?"""
INLINE_LINK = re.compile(r"!?" + LINK_TEXT + r"\(\s*" + DESTINATION + TITLE + r"\s*\)")
FULL_REFERENCE = re.compile(r"!?" + LINK_TEXT + r"\[([^\[\]]+)\]")
DEFINITION = re.compile(r"^ {0,3}\[([^\[\]]+)\]:[ \t]*(<[^<>\n]*>|\S+)", re.MULTILINE)
HTML_LINK = re.compile(r"""<(?:a|img|source)\b[^>]*?\s(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)')""", re.IGNORECASE)
SCHEME = re.compile(r"[A-Za-z][A-Za-z0-9+.-]*:")


def blank(match):
    """The text matched, every character but the line breaks a space: offsets and line
    numbers stay where they were."""
    return re.sub(r"[^\n]", " ", match.group(0))


def split_code_blocks(text):
    """The lines of the text outside code blocks, those inside blanked, and the lines
    that are code."""
    lines = text.split("\n")
    prose, code = [], set()
    fence = None
    previous_blank = True
    in_indented = False
    for number, line in enumerate(lines):
        opening = FENCE.match(line)
        if fence:
            code.add(number)
            closing = opening and opening.group(1)[0] == fence[0] and len(opening.group(1)) >= len(fence)
            if closing and not line[opening.end():].strip():
                fence = None
        elif opening and not (opening.group(1)[0] == "`" and "`" in line[opening.end():]):
            fence = opening.group(1)
            code.add(number)
        elif line.strip() and INDENTED.match(line) and (previous_blank or in_indented):
            in_indented = True
            code.add(number)
        else:
            in_indented = in_indented and not line.strip()
        previous_blank = not line.strip()
        prose.append(" " * len(line) if number in code else line)
    return "\n".join(prose), code


def heading_text(markup):
    """A heading's text as shown: images by their alternative text, links by their text,
    without code marks, emphasis, HTML tags or escapes."""
    text = re.sub(r"!?" + LINK_TEXT + r"(?:\([^)]*\)|\[[^\]]*\])?", r"\1", markup)
    text = CODE_SPAN.sub(lambda match: match.group(0).strip("`").strip(), text)
    text = re.sub(r"<[^>]+>", "", text)
    text = re.sub(r"\*+|~+|(?<!\w)_+|_+(?!\w)", "", text)
    return re.sub(r"\\([!-/:-@\[-`{-~])", r"\1", text).strip()


def slug(text):
    """GitHub's anchor of a heading: in lower case, every character but letters, digits,
    marks, '-' and '_' dropped, each blank a '-'."""
    kept = (c for c in text.lower() if c in "-_ " or unicodedata.category(c)[0] in "LNM")
    return "".join(kept).replace(" ", "-")


def anchors(text):
    """The anchors of a Markdown text's headings; a repeated one gets -1, -2, ... as on
    GitHub."""
    prose, _ = split_code_blocks(COMMENT.sub(blank, text))
    found = set()
    for line in prose.split("\n"):
        heading = ATX_HEADING.match(line)
        if not heading:
            continue
        base = slug(heading_text(heading.group(2) or ""))
        name, count = base, 0
        while name in found:
            count += 1
            name = f"{base}-{count}"
        found.add(name)
    return found


def links(text):
    """(line, target) of every link in a Markdown text, in order."""
    prose, _ = split_code_blocks(COMMENT.sub(blank, text))
    prose = CODE_SPAN.sub(blank, prose)

    def line_of(offset):
        return prose.count("\n", 0, offset) + 1

    found = []
    definitions = {}
    for match in DEFINITION.finditer(prose):
        definitions[match.group(1).strip().lower()] = match.group(2)
        found.append((line_of(match.start()), match.group(2)))
    for match in INLINE_LINK.finditer(prose):
        found.append((line_of(match.start()), match.group(2)))
    for match in FULL_REFERENCE.finditer(prose):
        label = match.group(2).strip().lower()
        if label not in definitions:
            found.append((line_of(match.start()), f"[{match.group(2)}]"))
    for match in HTML_LINK.finditer(prose):
        found.append((line_of(match.start()), match.group(1) if match.group(1) is not None else match.group(2)))
    return sorted(found)


class Checker:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self._anchors = {}

    def anchors_of(self, path):
        if path not in self._anchors:
            with open(path, encoding="utf-8") as file:
                self._anchors[path] = anchors(file.read())
        return self._anchors[path]

    def fault(self, document, target):
        """What is wrong with a link of the document, or None."""
        if target.startswith("[") and target.endswith("]"):
            return f"no definition of the reference {target}"
        target = target.strip("<>")
        if SCHEME.match(target) or target.startswith("//"):
            return None
        path, _, anchor = target.partition("#")
        path = unquote(path.partition("?")[0])
        if path.startswith("/"):
            return f"{target}: an absolute path, which GitHub resolves against its own site"
        if path:
            resolved = os.path.realpath(os.path.join(os.path.dirname(document), path))
        else:
            resolved = document
        if os.path.commonpath([self.root, resolved]) != self.root:
            return f"{target}: outside the project"
        if not os.path.exists(resolved):
            return f"{target}: no such file"
        if not anchor:
            return None
        if not resolved.endswith(".md") or not os.path.isfile(resolved):
            return f"{target}: an anchor into a file that has no headings"
        if unquote(anchor) not in self.anchors_of(resolved):
            return f"{target}: no heading {os.path.relpath(resolved, self.root)} calls #{anchor}"
        return None

    def check(self, name):
        """The faults of one document, as lines to print."""
        document = os.path.realpath(os.path.join(self.root, name))
        with open(document, encoding="utf-8") as file:
            text = file.read()
        faults = []
        for line, target in links(text):
            fault = self.fault(document, target)
            if fault:
                faults.append(f"{name}:{line}: {fault}")
        return faults


def project_documents(root):
    names = [name for name in DOCUMENTS if os.path.isfile(os.path.join(root, name))]
    for folder, _, files in sorted(os.walk(os.path.join(root, DOCS_FOLDER))):
        names += sorted(os.path.relpath(os.path.join(folder, name), root) for name in files if name.endswith(".md"))
    return names


def main(argv):
    if len(argv) < 2:
        print("usage: check_links.py ROOT [FILE...]", file=sys.stderr)
        return 2
    root = argv[1]
    names = argv[2:] or project_documents(root)
    checker = Checker(root)
    faults = [fault for name in names for fault in checker.check(name)]
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} broken link(s) in {len(names)} file(s)")
        return 1
    print(f"no broken link in {len(names)} file(s): {', '.join(names)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
