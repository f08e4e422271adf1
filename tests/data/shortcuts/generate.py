#!/usr/bin/env python3
"""Writes the shell-link (.lnk) and Internet-shortcut (.url) fixtures of the shortcut tests.

The .lnk files follow the documented binary layout: a 76-byte header, an optional item-ID list,
then the LinkInfo structure with the local base path. The damaged ones are made from a good one.
Run from this folder: python3 generate.py
"""
import struct

CLSID = bytes.fromhex("0114020000000000C000000000000046")
HAS_IDLIST, HAS_LINKINFO, IS_UNICODE = 0x1, 0x2, 0x80


def header(flags):
    return struct.pack("<I", 0x4C) + CLSID + struct.pack("<II", flags, 0x20) + bytes(76 - 28)


def idlist():
    item = struct.pack("<H", 6) + b"\x1f\x50\x00\x00"  # one short item, then the terminator
    items = item + b"\x00\x00"
    return struct.pack("<H", len(items)) + items


def link_info(base, suffix=b"\x00", base_unicode=None, suffix_unicode=None):
    """LinkInfo with the local base path; unicode strings give the 0x24-byte header."""
    volume = struct.pack("<IIII", 0x10, 3, 0x1234ABCD, 0x10) + b"\x00"
    header_size = 0x24 if base_unicode is not None else 0x1C
    volume_at = header_size
    base_at = volume_at + len(volume)
    suffix_at = base_at + len(base)
    tail = volume + base + suffix
    extra = b""
    if base_unicode is not None:
        base_u_at = header_size + len(tail)
        suffix_u_at = base_u_at + len(base_unicode)
        tail += base_unicode + suffix_unicode
        extra = struct.pack("<II", base_u_at, suffix_u_at)
    size = header_size + len(tail)
    fields = struct.pack("<IIIIIII", size, header_size, 1, volume_at, base_at, 0, suffix_at)
    return fields + extra + tail


def utf16(s):
    return s.encode("utf-16-le") + b"\x00\x00"


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


editor = header(HAS_IDLIST | HAS_LINKINFO) + idlist() + link_info(b"C:\\Windows\\notepad.exe\x00")
write("Editor.lnk", editor + struct.pack("<I", 0))
write("Report.lnk", header(HAS_LINKINFO) + link_info(b"C:\\Data\\\x00", b"report 2024.doc\x00"))
write("Notes.lnk", header(HAS_LINKINFO | IS_UNICODE)
      + link_info(b"C:\\Users\\Zo\xeb\\Notes.txt\x00", b"\x00",
                  utf16("C:\\Users\\Zo\u00eb\\Notes \u2713.txt"), utf16("")))
write("NoLinkInfo.lnk", header(HAS_IDLIST) + idlist())
write("Truncated.lnk", editor[: len(editor) - 12])
write("EmptyFile.lnk", b"")

# Hostile: every length or offset points somewhere it must not.
info_at = 76 + len(idlist())


def patched(data, at, fmt, value):
    b = bytearray(data)
    struct.pack_into(fmt, b, at, value)
    return bytes(b)


write("IdListPastEnd.lnk", patched(editor, 76, "<H", 0xFFFF))
write("LinkInfoPastEnd.lnk", patched(editor, info_at, "<I", 0x7FFFFFF0))
write("BaseOffsetOutside.lnk", patched(editor, info_at + 16, "<I", 0x7FFFFFFF))
write("BaseOffsetInHeader.lnk", patched(editor, info_at + 16, "<I", 4))
# The base path runs to the end of LinkInfo without its NUL; the bytes after LinkInfo have one.
write("Unterminated.lnk",
      header(HAS_LINKINFO) + link_info(b"C:\\Windows\\notepad.exe", b"") + bytes(4))
write("WrongClass.lnk", editor[:4] + bytes(16) + editor[20:])
write("ControlChars.lnk", header(HAS_LINKINFO) + link_info(b"C:\\a\nb.exe\x00"))

# The base path and its suffix are separate strings: a suffix that starts inside the base
# would repeat part of it (a path longer than the file); one at the base's NUL is empty.
archive = header(HAS_LINKINFO) + link_info(b"C:\\Data\\reports\\2024\x00")
archive_base_at = struct.unpack_from("<I", archive, 76 + 16)[0]
write("SuffixInsideBase.lnk", patched(archive, 76 + 24, "<I", archive_base_at + 3))
write("SuffixAtBaseEnd.lnk", patched(archive, 76 + 24, "<I", archive_base_at + 20))
notes = open("Notes.lnk", "rb").read()
notes_base_unicode_at = struct.unpack_from("<I", notes, 76 + 28)[0]
write("UnicodeSuffixInsideBase.lnk", patched(notes, 76 + 32, "<I", notes_base_unicode_at + 6))

# Internet shortcuts.
write("News.URL", b"[InternetShortcut]\r\nURL=https://news.example.org/today\r\nIconIndex=0\r\n")
write("Sections.url",
      b"\xef\xbb\xbf[DEFAULT]\nURL=https://wrong.example.org/\n[internetshortcut]\n"
      b"  url = https://right.example.org/a b  \n")
write("LocalFile.url", b"[InternetShortcut]\r\nURL=file:///usr/share/doc\r\n")
write("NoSection.url", b"URL=https://news.example.org/\r\n")
write("NoAddress.url", b"[InternetShortcut]\r\nIconFile=x.ico\r\n")
write("TruncatedKey.url", b"[InternetShortcut]\r\nUR")
write("Controls.url", b"[InternetShortcut]\r\nURL=https://a.example.org/\x01\x7f\r\n")
write("Latin1.url", b"[InternetShortcut]\r\nURL=https://example.org/caf\xe9\r\n")
