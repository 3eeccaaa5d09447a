#!/bin/sh
# Runs a command on an X server of its own with a window manager, as a user's
# desktop has one: window stacking, focus, frames and drop lists behave there
# as they do for the user, which the offscreen platform does not show.
#
# The server picks a free display itself (-displayfd), so test programs run
# side by side never race for one. Listing a test program's cases needs no
# display. TESSEL_DESKTOP_SIZE sets the screen (default 1920x1080).
set -u

case " $* " in
  *" --gtest_list_tests "*) QT_QPA_PLATFORM=offscreen exec "$@" ;;
esac

size=${TESSEL_DESKTOP_SIZE:-1920x1080}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessel-desktop.XXXXXX") || exit 1
xpid=""
wmpid=""
finish() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
# The server writes its display number once it takes connections.
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 "$xpid" 2>/dev/null; then
    echo "run-on-desktop: the X server did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The window manager runs its start-up command once it manages the screen.
HOME=${HOME:-$work} openbox --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
wmpid=$!
i=0
while [ ! -e "$work/wm-ready" ]; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 "$wmpid" 2>/dev/null; then
    echo "run-on-desktop: the window manager did not start" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
"$@"
rc=$?
exit $rc
