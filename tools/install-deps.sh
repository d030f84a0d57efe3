#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zomka1 need,
# and only those that are missing. Uses sudo when not run as root. Packages
# named on the command line are wanted too (make fuzz asks for clang).
set -euo pipefail

packages=(
  # build
  cmake g++ make qt6-base-dev libgtest-dev libbenchmark-dev libx11-dev libxcb1-dev libxfixes-dev
  # build: the idle launcher's X screen saver and Wayland idle protocols
  libxcb-screensaver0-dev libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols
  # run: the forms' fonts
  fonts-ipafont-gothic fonts-liberation2
  # end-to-end tests against a real X server
  xvfb xdotool imagemagick x11-utils x11-xserver-utils xscreensaver
  # run natively on Wayland
  qt6-wayland
  # Wayland tests: headless sway, screenshots, keys, idle, our virtual pointer client
  sway grim wtype swayidle jq weston
  # idle launcher tests: a session bus of their own with stand-ins of the desktop's services, xdg-screensaver
  dbus-daemon python3-dbus python3-gi xdg-utils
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
