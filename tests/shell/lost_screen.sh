#!/bin/sh
# The whole game with the lost-screen shim preloaded: it must end with
# status 16, after saying why, the game's teardown and the library's
# shutdown, in that order.
#   lost_screen.sh GAME SHIM
set -u
out=$(env LD_PRELOAD="$2" ASAN_OPTIONS=verify_asan_link_order=0 "$1" --no-config --scale 2 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" = 16 ] || { echo "lost_screen: status $status, not 16" >&2; exit 1; }
steps=$(printf '%s\n' "$out" | grep -E '^(barcos: cannot switch|shim: )' | sed 's/ (.*//')
want='barcos: cannot switch to full screen
shim: clear_keybuf
shim: allegro_exit'
[ "$steps" = "$want" ] || { printf 'lost_screen: the steps were\n%s\n' "$steps" >&2; exit 1; }
