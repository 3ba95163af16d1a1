#!/bin/sh
# Starts a Windows program under 64-bit Wine in the build's own prefix.
# QV_WINE_DIR names the folder that tools/wine-env.sh prepared (prefix, display).
# QV_LC_ALL chooses the locale and so the ANSI code page (default Japanese, 932).
: "${QV_WINE_DIR:?QV_WINE_DIR must name the build's wine folder}"
export WINEPREFIX="$QV_WINE_DIR/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No crash debugger: a program that crashes ends at once with the exception's code, so its test
# fails in seconds and names the case that was running (the debugger would wait for a click
# until the time-out, and when it ends the process it leaves exit code 0).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
[ -f "$QV_WINE_DIR/display" ] && DISPLAY=$(cat "$QV_WINE_DIR/display") && export DISPLAY
export LC_ALL="${QV_LC_ALL:-ja_JP.UTF-8}"
# A program that ends before it writes anything (a crash while Wine starts it, say) would leave its
# test with an empty output: the exit code is told, so the failure says how the program ended.
/usr/lib/wine/wine64 "$@"
rc=$?
[ "$rc" -eq 0 ] || echo "wine-run.sh: exit code $rc" >&2
exit "$rc"
