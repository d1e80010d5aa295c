#!/usr/bin/env bash
# Every Debian package the build, both programs and the tests need, in one list.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  libqt6sql6-sqlite libqt6svg6 libgl1-mesa-dev
  libsqlite3-dev libzip-dev libdeflate-dev libsodium-dev libfontconfig-dev
  fonts-dejavu-core gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth x11-utils openbox xdotool dbus-daemon zip unzip sqlite3
  libreoffice-writer-nogui pxlib-dev
  libical-dev calcurse python3-icalendar python3-vobject khal khard abook php-cli php-sabre-vobject
  p7zip-full pigz libssl-dev
  breeze-icon-theme fonts-noto-color-emoji qt6-translations-l10n
  dpkg-dev fakeroot file lintian desktop-file-utils appstream
  clang-format qt6-l10n-tools
  keepassxc libzxcvbn-dev dbus
  poppler-utils libqt6printsupport6
  radicale openssl vdirsyncer
  golang-github-arran4-golang-ical-dev php-horde-icalendar
  qtkeychain-qt6-dev gnome-keyring
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
