#!/bin/bash
# Installs what the build, the tests and the demo need (Debian packages), quickly when present.
set -eu
packages=(wine64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
          xvfb xauth googletest cmake make imagemagick fonts-ipafont-gothic locales zip unzip mscompress time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# Japanese arguments and file names need the glibc locale, not only GetACP() 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
