# Sourced by the desktop tests of both builds.
#
# A start time whose asteroid field ends a game quickly: with Ctrl pressed to
# start and then every 300 ms (each press a shot, and after each new ship
# the first press ends its pulsing), the simulator lost all three ships 6.5
# to 9 s into the game, with the game started 0.2 to 1.5 s after the program,
# presses as far as 120 ms off their beat, and a beat anywhere from 200 to
# 400 ms. The next second's field gives a longer game, so the calendar clock
# stands still at that time for the program's first seconds (its start-up
# reads it once, at the end, which under Wine can take more than a second),
# and runs as the real clock after. The game paces its ticks by that clock,
# so a game is started only once it runs.
readonly SHORT_GAME_TIME="2025-04-27 00:07:57"
readonly SHORT_GAME_FROZEN_S=3
readonly SHORT_GAME_FIRE_EVERY_S=0.3
