#!/usr/bin/python3
"""One output's picture from KWin, as PNG, without the pointer:

    kwin_screenshot.py OUTPUT FILE

through org.kde.KWin.ScreenShot2, which writes the raw image into a pipe and answers with
its geometry. KWin serves any caller when it runs with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1.
"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

output, file = sys.argv[1:]
reader, writer = os.pipe()
writers = Gio.UnixFDList.new_from_array([writer])  # it owns the writing end from here on
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
reply, _ = bus.call_with_unix_fd_list_sync(
    "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureScreen",
    GLib.Variant("(sa{sv}h)", (output, {"include-cursor": GLib.Variant("b", False)}, 0)),
    GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, writers, None)
del writers  # closes our writing end: the pipe ends when KWin has written the picture
with os.fdopen(reader, "rb") as pipe:
    pixels = pipe.read()
image = reply.unpack()[0]
if image.get("type") != "raw" or image.get("format") not in (4, 5, 6):  # QImage's 32-bit RGB formats
    sys.exit(f"kwin_screenshot.py: an image of a kind not known here: {image}")
# each pixel B, G, R, A in memory; the rows may be longer than the picture is wide
subprocess.run(["convert", "-size", f"{image['stride'] // 4}x{image['height']}", "-depth", "8", "bgra:-",
                "-crop", f"{image['width']}x{image['height']}+0+0", "+repage", "-alpha", "off", file],
               input=pixels, check=True)
