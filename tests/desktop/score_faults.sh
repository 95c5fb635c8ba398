# The real game's score file where the file or its folder is not what the
# game expects. Every run shows its window, ends with 0 after Esc, and leaves
# nothing beside the file.
# Usage: score_faults.sh CASE
#   pipe              a pipe named "astscore.dat": not read (the start-up does
#                     not wait on it), not written, not replaced
#   folder            a folder of that name: the defaults, and it stays
#   file_size_limit   the file size limit refuses the save's writes: the game
#                     is not ended by the signal, the old file stays whole
#   full_disk         no room on the file system: the old file stays whole
#   read_only_mount   the folder is on a read-only mount: the same
#   pid_namespace     the game runs as process 1 beside a file a save killed
#                     as process 1 left: the table is still replaced in one step
# The cases that mount a file system or need a PID namespace end with 77
# (skipped) where the system does not allow them.

readonly SKIPPED=77
skip() {
    echo "SKIPPED: $*"
    exit "$SKIPPED"
}

# Mounts of the test's own live in a mount namespace of its own, so they end
# with the test; the whole test runs in it.
case $1 in
    full_disk | read_only_mount)
        if [[ -z ${ZA_OWN_MOUNTS:-} ]]; then
            unshare --mount --propagation private true 2>/dev/null ||
                skip "no mount namespace can be made here"
            ZA_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
        fi
        ;;
esac

source "$(dirname "$0")/lib.sh"

readonly CIPHER="$(dirname "$0")/score_cipher.py"
readonly DEFAULTS="POW 1000,ERO 800,FAT 600,TOR 400,NEY 200"
readonly FILE_SIZE_LIMIT=40  # bytes: half a table
readonly SMALL_DISK=16k
readonly BLOCK=4096

# The game's own folder, apart from the test's logs; a file system mounted
# on it is taken away before the test's files are removed.
mkdir scores
cd scores
trap 'cd / && { umount "$WORK_DIR/scores" 2>/dev/null || true; } && cleanup' EXIT

# run_and_quit [WRAPPER...]: one run of the game (started through the
# wrapper command, if any), ended with Esc; fails unless it exits with 0.
run_and_quit() {
    "$@" "$ZA_GAME" >>"${GAME_OUTPUT:-$WORK_DIR/game.log}" 2>&1 &
    GAME_PID=$!
    STARTED_PIDS+=("$GAME_PID")
    wait_for_window >/dev/null
    xdotool key Escape
    expect_exit "$GAME_PID" 0
}

# expect_only NAME...: the game's folder holds exactly these names.
expect_only() {
    local names
    names=$(ls -A | tr '\n' ' ')
    [[ $names == "$* " ]] || fail "the folder holds: $names(expected: $*)"
}

# damaged_table: a table whose marker is broken, so the game loads the
# defaults and its save, had it gone through, would change the file; a copy
# of it is kept as $WORK_DIR/before.
damaged_table() {
    python3 "$CIPHER" write "$ZA_GAME" astscore.dat "QED 9999,POW 1000,ERO 800,FAT 600,TOR 400"
    python3 "$CIPHER" flip astscore.dat 63
    cp astscore.dat "$WORK_DIR/before"
}

expect_file_unchanged() {
    cmp -s astscore.dat "$WORK_DIR/before" || fail "the score file was changed"
}

case $1 in
    pipe)
        mkfifo astscore.dat
        run_and_quit
        [[ -p astscore.dat ]] || fail "the pipe was replaced"
        expect_only astscore.dat
        ;;
    folder)
        mkdir astscore.dat
        run_and_quit
        [[ -d astscore.dat ]] || fail "the folder was replaced"
        expect_only astscore.dat
        ;;
    file_size_limit)
        damaged_table
        # Anything the game printed to a file would meet the limit too. The
        # sound server's client library, tried first for sound, meets it at
        # start-up.
        GAME_OUTPUT=/dev/null run_and_quit prlimit --fsize=$FILE_SIZE_LIMIT
        expect_file_unchanged
        expect_only astscore.dat
        ;;
    full_disk)
        mount -t tmpfs -o size=$SMALL_DISK tmpfs . 2>/dev/null || skip "no file system can be mounted here"
        cd "$PWD"  # into the new file system
        damaged_table
        dd if=/dev/zero of=filler bs=$BLOCK 2>/dev/null || true
        (($(stat -f -c %a .) == 0)) || fail "the disk is not full"
        run_and_quit
        expect_file_unchanged
        expect_only astscore.dat filler
        ;;
    read_only_mount)
        damaged_table
        mount --bind . . && mount -o remount,bind,ro . || skip "no read-only mount can be made here"
        cd "$PWD"
        run_and_quit
        expect_file_unchanged
        expect_only astscore.dat
        ;;
    pid_namespace)
        unshare --pid --fork --mount-proc true 2>/dev/null || skip "no PID namespace can be made here"
        damaged_table
        # A second name of the old file shows whether the save replaced it or
        # wrote into it; and what a save killed as process 1 left behind.
        ln astscore.dat "$WORK_DIR/witness"
        touch astscore.dat.1.new
        run_and_quit unshare --pid --fork --mount-proc --kill-child
        [[ $(python3 "$CIPHER" show "$ZA_GAME" astscore.dat) == "$DEFAULTS" ]] ||
            fail "the loaded defaults were not saved"
        cmp -s "$WORK_DIR/witness" "$WORK_DIR/before" || fail "the file was written in place"
        # The leftover is too fresh to be sure no save is writing it.
        expect_only astscore.dat astscore.dat.1.new
        ;;
    *) fail "unknown case: $1" ;;
esac
