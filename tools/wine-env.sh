#!/bin/bash
# Prepares and tears down one Wine environment of a build folder:
#   wine-env.sh start DIR [TEMPLATES]
#                           fresh prefix DIR/prefix copied from the template in TEMPLATES
#                           (default DIR, made there when missing), an Xvfb display
#                           (DIR/display) and a persistent wineserver
#   wine-env.sh stop DIR    ends the wineserver and the display
set -eu
# Wine's services and its desktop process start here: like every program of the tests they run
# without address-space randomisation (cmake/wine-run.sh says why), inherited from this script.
if [ $(( 0x$(cat /proc/self/personality) & 0x40000 )) -eq 0 ]; then
  exec setarch "$(uname -m)" -R "$0" "$@"
fi
cmd=$1 dir=$2 templates=${3:-$2}
mkdir -p "$dir" "$templates"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
# Raise when make_template changes, so existing build folders make a new template.
template_version=3

make_template() {
  local t="$templates/template-$template_version"
  rm -rf "$t.tmp"
  WINEPREFIX="$t.tmp" "$wine" wineboot --init >/dev/null 2>&1 </dev/null
  # Desktop and Documents become plain folders of the prefix so tests never write into $HOME.
  local user; user=$(id -un)
  for f in Desktop Documents; do
    local p="$t.tmp/drive_c/users/$user/$f"
    rm -rf "$p"; mkdir -p "$p"
  done
  # No window manager under Xvfb: Wine draws the title bars itself and does not wait for one
  # when a window is hidden. Japanese faces and the UI font map to the IPA fonts, so dialogs,
  # message boxes and title bars show Japanese glyphs in proportional type.
  local reg="$t.tmp/drive_c/settings.reg"
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE <<'REG'; } >"$reg"
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS PGothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
REG
  WINEPREFIX="$t.tmp" "$wine" regedit /S 'C:\settings.reg' >/dev/null 2>&1 </dev/null
  rm -f "$reg"
  # Wine draws the title-bar buttons with its Marlett symbol font, which it looks for among
  # the prefix's fonts; wineboot leaves the Fonts folder empty here, so the buttons came out
  # as the letters "0 1 r". Only Marlett is added: Wine's own Tahoma would take the place of
  # the Japanese replacement above.
  cp /usr/share/wine/fonts/marlett.ttf "$t.tmp/drive_c/windows/Fonts/"
  WINEPREFIX="$t.tmp" /usr/lib/wine/wineserver -w
  mv "$t.tmp" "$t"
}

# Starts a program in the background, detached from every descriptor of the caller
# (ctest waits for the pipes it hands out to close).
close_fds() {
  for fd in /proc/$BASHPID/fd/*; do
    n=${fd##*/}
    [ "$n" -gt 2 ] && eval "exec $n>&-" 2>/dev/null
  done
}
detach() {
  ( close_fds; exec setsid "$@" >/dev/null 2>&1 </dev/null ) &
}

stop_all() {
  if [ -f "$dir/desktop.pid" ]; then kill -- "-$(cat "$dir/desktop.pid")" 2>/dev/null || true; rm -f "$dir/desktop.pid"; fi
  if [ -d "$dir/prefix" ]; then WINEPREFIX="$dir/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  if [ -f "$dir/xvfb.pid" ]; then kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true; rm -f "$dir/xvfb.pid"; fi
  rm -f "$dir/display"
}

case $cmd in
start)
  (
    flock 9
    [ -d "$templates/template-$template_version" ] || make_template
  ) 9>"$templates/template.lock"
  stop_all
  rm -rf "$dir/prefix"
  cp -a "$templates/template-$template_version" "$dir/prefix"
  rm -f "$dir/display.fd"
  detach sh -c 'echo $$ >"$1/xvfb.pid"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display.fd"' sh "$dir"
  for _ in $(seq 100); do [ -s "$dir/display.fd" ] && break; sleep 0.1; done
  echo ":$(tr -d '\n' <"$dir/display.fd")" >"$dir/display"
  DISPLAY=$(cat "$dir/display") WINEPREFIX="$dir/prefix" detach /usr/lib/wine/wineserver -p
  # The first program of a prefix starts Wine's services; they live as long as the wineserver
  # and must not inherit the pipes of whoever starts the first test.
  ( close_fds
    DISPLAY=$(cat "$dir/display") WINEPREFIX="$dir/prefix" "$wine" cmd.exe /c exit >/dev/null 2>&1 </dev/null ) || true
  # Wine's desktop process is started by the first program that needs the desktop window and
  # inherits that program's descriptors; started by a test, it would hold ctest's pipe (and so
  # that test) open while any other test runs. So it is started here, detached, and kept alive
  # by a program that waits for ever (it ends with the environment).
  DISPLAY=$(cat "$dir/display") WINEPREFIX="$dir/prefix" \
    detach sh -c 'echo $$ >"$1/desktop.pid"; sleep 1000000 | "$2" cmd.exe /c pause' sh "$dir" "$wine"
  ( close_fds
    DISPLAY=$(cat "$dir/display") WINEPREFIX="$dir/prefix" "$wine" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null ) || true
  echo "wine environment ready in $dir (display $(cat "$dir/display"))"
  ;;
stop)
  stop_all
  ;;
*) echo "usage: $0 start DIR [TEMPLATES] | stop DIR" >&2; exit 2 ;;
esac
