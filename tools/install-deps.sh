#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zomka1 need,
# and only those that are missing. Uses sudo when not run as root. Packages
# named on the command line are wanted too (make fuzz asks for clang).
set -euo pipefail

packages=(
  # build
  cmake g++ make qt6-base-dev libgtest-dev libbenchmark-dev libx11-dev libxcb1-dev libxfixes-dev
  # run: the forms' fonts
  fonts-ipafont-gothic fonts-liberation2
  # end-to-end tests against a real X server
  xvfb xdotool imagemagick x11-utils x11-xserver-utils xscreensaver
  # run natively on Wayland
  qt6-wayland
  # Wayland tests: headless sway, screenshots, keys, idle, our virtual pointer client
  sway grim wtype swayidle jq libwayland-dev libwayland-bin weston
  # GNOME and KDE tests: headless mutter and KWin, gnome-session, PipeWire and GStreamer for
  # mutter's screen cast, D-Bus calls from Python, the protocols of our Wayland test clients
  mutter kwin-wayland gnome-session-bin pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good dbus-daemon libglib2.0-bin python3-gi gir1.2-glib-2.0
  plasma-wayland-protocols wayland-protocols
  # packaging, and the checks of the package
  dpkg-dev file lintian desktop-file-utils mandoc
  # the Windows build (make windows) and its tests under Wine, in a Japanese locale
  g++-mingw-w64-x86-64-posix googletest wine wine64 locales
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
