#!/bin/sh
# Starts a Windows program under 64-bit Wine in the build's own prefix.
# QV_WINE_DIR names the folder that tools/wine-env.sh prepared (prefix, display).
# QV_LC_ALL chooses the locale and so the ANSI code page (default Japanese, 932).
: "${QV_WINE_DIR:?QV_WINE_DIR must name the build's wine folder}"
export WINEPREFIX="$QV_WINE_DIR/prefix"
# Wine's own error messages stay on (its fix-me notes are noise): a process that Wine could not
# start says why on stderr, which ctest shows with the failed test.
export WINEDEBUG="${WINEDEBUG:-fixme-all}"
# No crash debugger: a program that crashes ends at once with the exception's code, so its test
# fails in seconds and names the case that was running (the debugger would wait for a click
# until the time-out, and when it ends the process it leaves exit code 0).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
[ -f "$QV_WINE_DIR/display" ] && DISPLAY=$(cat "$QV_WINE_DIR/display") && export DISPLAY
export LC_ALL="${QV_LC_ALL:-ja_JP.UTF-8}"
# Wine maps the shared user data of every process at a fixed address, 48 MiB above its own
# loader, and the loader's heap follows the loader. With the kernel's address-space
# randomisation the heap starts anywhere in the GiB above; now and then (about 1 start in
# 2,500) it starts just below that address and covers it, and the process ends with exit code 1
# before the program runs ("failed to map the shared user data: c0000018"). Without
# randomisation the heap always starts right after the loader; the setting is inherited by
# every program the started one starts in turn.
# A program that ends before it writes anything would leave its test with an empty output: the
# exit code is told, so the failure says how the program ended.
setarch "$(uname -m)" -R /usr/lib/wine/wine64 "$@"
rc=$?
[ "$rc" -eq 0 ] || echo "wine-run.sh: exit code $rc" >&2
exit "$rc"
