# Sourced by the desktop tests of both builds.
#
# A start time whose asteroid field ends a game quickly: with Ctrl pressed to
# start and then every 300 ms (each press a shot, and after each new ship
# the first press ends its pulsing), the simulator lost all three ships 6.5
# to 9 s into the game, with the game started 0.2 to 1.5 s after the program,
# presses as far as 120 ms off their beat, and a beat anywhere from 200 to
# 400 ms. The game must read the calendar clock (at the end of its start-up)
# within the first second: the next second's field gives a longer game.
readonly SHORT_GAME_TIME="2025-04-27 00:07:57"
readonly SHORT_GAME_FIRE_EVERY_S=0.3
