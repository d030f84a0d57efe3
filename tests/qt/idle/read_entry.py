#!/usr/bin/python3
"""Reads an autostart entry as gnome-session does, with GLib's GDesktopAppInfo:
read_entry.py FILE prints the program it looked for and found, and the entry's TryExec,
one a line, or "refused" where GLib would start nothing."""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:  # the constructor returned NULL
    info = None
if info is None:
    print("refused")
else:
    print(GLib.shell_parse_argv(info.get_commandline())[1][0])  # the program it found
    print(info.get_string("TryExec"))
