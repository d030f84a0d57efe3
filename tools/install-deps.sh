#!/usr/bin/env bash
# Installs the Debian packages that zomka1 needs, and only those that are
# missing. Uses sudo when not run as root.
#   tools/install-deps.sh run [PACKAGE...]   what building and running the program need (make run)
#   tools/install-deps.sh [PACKAGE...]       that, and everything the tests, the Windows build and
#                                            the package need (make test)
# Packages named on the command line are wanted too (make fuzz asks for clang).
set -euo pipefail

packages=(
  # build the program
  cmake g++ make qt6-base-dev libx11-dev libxcb1-dev libwayland-dev pkgconf
  # build: the idle launcher's X screen saver, the monitors' power (DPMS), and the Wayland idle protocols
  # made into code
  libxcb-screensaver0-dev libxcb-dpms0-dev libwayland-bin wayland-protocols plasma-wayland-protocols
  # run: the forms' fonts, and Qt on Wayland
  fonts-ipafont-gothic fonts-liberation2 qt6-wayland
)
if [[ ${1:-} == run ]]; then
  shift
else
  packages+=(
    # the unit tests and the benchmarks
    libgtest-dev libbenchmark-dev
    # end-to-end tests against a real X server
    libxfixes-dev xvfb xdotool imagemagick x11-utils x11-xserver-utils xscreensaver
    # a real Xorg whose dummy driver (given a power handler by the tests) powers its monitor down
    xserver-xorg-core xserver-xorg-video-dummy
    # Wayland tests: headless sway, screenshots, keys, idle, our virtual pointer client
    sway grim wtype swayidle jq weston
    # idle launcher tests: a session bus of their own with stand-ins of the desktop's services, xdg-screensaver,
    # GLib's reader of autostart entries (python3-gi), XWayland beside sway
    dbus-daemon python3-dbus python3-gi xdg-utils xwayland
    # GNOME and KDE tests: headless mutter and KWin, gnome-session, PipeWire and GStreamer for
    # mutter's screen cast, D-Bus calls from Python
    mutter kwin-wayland gnome-session-bin pipewire wireplumber gstreamer1.0-pipewire
    gstreamer1.0-plugins-base libglib2.0-bin gir1.2-glib-2.0 gir1.2-gstreamer-1.0
    # packaging, and the checks of the package
    dpkg-dev file lintian desktop-file-utils mandoc
    # the Windows build (make windows) and its tests under Wine, in a Japanese locale
    g++-mingw-w64-x86-64-posix googletest wine wine64 locales
    # the web page (make web) and its tests in headless Chromium and in WebKit
    emscripten chromium chromium-driver python3-selenium webkit2gtk-driver
  )
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
lock_wait=300 # seconds

# apt_get ARGS...: apt-get, waiting up to lock_wait seconds while another program (an automatic
# update, a software centre) holds the package manager's lock. apt waits for dpkg's lock itself
# (DPkg::Lock::Timeout), but not for the package lists' lock of apt-get update: a try that failed
# on a lock is made again. The first try does not wait, so that the wait can be announced.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) wait=0 errors status
  errors=$(mktemp)
  while true; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=$wait "$@" 2> "$errors" || status=$?
    if ((status == 0)) || ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return $status
    fi
    if ((SECONDS >= deadline)); then
      cat "$errors" >&2
      rm -f "$errors"
      echo "Another program kept the package manager busy for $lock_wait s (an update, say):" \
        "let it finish, then run the same command again." >&2
      return $status
    fi
    ((wait > 0)) || echo "Another program is using the package manager; waiting for it (up to $lock_wait s)..."
    sleep 2
    wait=$((deadline > SECONDS ? deadline - SECONDS : 0))
  done
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
