#!/usr/bin/env python3
"""Derives the older data folders from 1.05/, which holds every record kind.

1.05/ and 1.05-saved/ are written by hand: a data folder, and what loading and saving it
writes (the same bytes, except where loading changes a state on purpose: a container detached
while folded comes back unfolded, a shrunk one rests at whole twips, a folded one forgets that
it had opened upward, which its next unfold decides again).
For each older version V this writes:
  V/        1.05/ as a program writing version V lays it out, each line in Windows-1252 (the
            ANSI code page that program wrote) when it can be, else in UTF-8
  V-saved/  1.05-saved/ with the fields that V cannot hold at the values a new item gets
Run it after changing 1.05/ or 1.05-saved/; the files are committed as they come out.
"""

import os
import shutil

ESC = "\x1b"
SOURCE = "1.05"
SAVED = "1.05-saved"
OLDER = ["1.01", "1.02", "1.03", "1.04"]


def records(lines):
    """Splits lines into plain lines and records ("[Link]" or "[Reminder]" with their lines)."""
    out, i = [], 0
    while i < len(lines):
        if lines[i] == "[Link]":
            out.append(("link", lines[i:i + 29]))
            i += 29
        elif lines[i] == "[Reminder]":
            end = lines.index("[END Note]", i)
            out.append(("reminder", lines[i:end + 7]))
            i = end + 7
        else:
            out.append(("line", [lines[i]]))
            i += 1
    return out


def older_link(rec, v, saved):
    """A 29-line link record as version v writes it (or as saving it back writes it)."""
    rec = list(rec)
    if v < "1.05":
        rec[28] = ""
    if v < "1.04":
        rec[26] = ""
    if v == "1.01":
        rec[20], rec[22], rec[24] = "0", " 0 ", ""
    if saved:
        return rec
    keep = 29 if v == "1.05" else 27 if v == "1.04" else 25 if v > "1.01" else 19
    return rec[:keep]


def older_reminder(rec, v, saved, program):
    """Versions before 1.03: one text line (the first one), the image beside the program."""
    if v >= "1.03":
        return rec
    note = rec.index("[Note]")
    first = rec[note + 1]
    if first.startswith(ESC):
        first = first[1:]
    if saved:
        return rec[:note + 1] + [first, "[END Note]", "[PicPath]", program + "/alarmclock.gif"] + ["TEMP"] * 4
    return rec[:note + 1] + [first] + ["TEMP"] * 4


def derive(text, v, saved):
    lines = text.split("\r\n")
    assert lines[-1] == ""
    lines = lines[:-1]
    out = []
    for kind, part in records(lines):
        if kind == "link":
            out += older_link(part, v, saved)
        elif kind == "reminder":
            out += older_reminder(part, v, saved, "%PROGRAM%")
        else:
            out += part
    if not saved:
        out[0] = "[" + v + "]"
    return "\r\n".join(out) + "\r\n"


def encode(text, saved):
    if saved:
        return text.encode("utf-8")
    out = b""
    for line in text.split("\r\n"):
        try:
            out += line.encode("cp1252")
        except UnicodeEncodeError:
            out += line.encode("utf-8")
        out += b"\r\n"
    return out[:-2]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    os.chdir(here)
    for v in OLDER:
        for saved, source, folder in ((False, SOURCE, v), (True, SAVED, v + "-saved")):
            shutil.rmtree(folder, ignore_errors=True)
            for root, _, files in os.walk(source):
                for name in files:
                    src = os.path.join(root, name)
                    dst = os.path.join(folder, os.path.relpath(src, source))
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    with open(src, "rb") as f:
                        text = f.read().decode("utf-8")
                    with open(dst, "wb") as f:
                        f.write(encode(derive(text, v, saved), saved))


if __name__ == "__main__":
    main()
