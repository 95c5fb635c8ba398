# A window too large to be made ends the game quietly (exit 0) and at once,
# before it spends memory on that size: the back buffer of a 16386-pixel
# window alone would take 256 MB.
# Usage: window_too_large.sh SIZE...

source "$(dirname "$0")/lib.sh"

# Well above the 11 MB the game takes at any size it can show, and well
# below what a back buffer of the sizes tested here would take.
readonly MOST_KB=65536

for size in "$@"; do
    # The exit code and the peak memory of the game, as its parent saw them.
    read -r code peak_kb < <(python3 -c '
import resource, subprocess, sys
code = subprocess.run(sys.argv[1:], timeout=20).returncode
print(code, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$ZA_GAME" "$size")
    [[ $code == 0 ]] || fail "size $size: exit code $code"
    ((peak_kb < MOST_KB)) || fail "size $size: the game took $peak_kb KB before giving up"
    (($(window_count) == 0)) || fail "size $size: a window stayed"
done
