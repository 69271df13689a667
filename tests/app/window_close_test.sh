#!/usr/bin/env bash
# Destroying the game's window from another X client (`xdotool windowclose`, as a window manager's kill does) ends
# the game as closing it does: exit status 0, no crash, no X error. Repeated, at varied moments of a frame, on a
# private Xvfb server.
#   window_close_test.sh BINARY [RUNS]
set -u
binary=${1:?binary}
runs=${2:-10}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window_close_test: $tool is missing (scripts/install-deps)"; exit 1; }
done
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# As a player runs it: the GL the window gets, and the rasteriser's worker threads (where the crash was).
unset LIBGL_ALWAYS_SOFTWARE SDL_VIDEO_X11_FORCE_EGL LP_NUM_THREADS
# The game's own libraries keep a few allocations to the end; leaks are not what this looks for.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

failures=0
for run in $(seq "$runs"); do
    log=$work/game-$run.log
    "$binary" --mute >"$log" 2>&1 &
    game=$!
    window=$(timeout 60 xdotool search --sync --name '^TIBBITWENDLE$' 2>/dev/null | head -1)
    if [[ -z $window ]]; then
        echo "run $run: no window appeared"; cat "$log"; kill -9 "$game" 2>/dev/null; failures=$((failures + 1))
        continue
    fi
    # Some frames in, at a different point of a frame each run.
    sleep "1.$((run * 37 % 100))"
    xdotool windowclose "$window" 2>/dev/null
    for _ in $(seq 300); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "run $run: the game kept running after its window was destroyed"
        kill -9 "$game"; failures=$((failures + 1))
        continue
    fi
    wait "$game"
    status=$?
    if ((status != 0)) || grep -qE "SEGV|X Error|Sanitizer" "$log"; then
        echo "run $run: exit status $status"; cat "$log"; failures=$((failures + 1))
    fi
done
echo "window_close_test: $failures of $runs runs failed"
((failures == 0))
