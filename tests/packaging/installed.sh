# What every installed tree of the Linux game must be, whether `cmake
# --install` made it or the Debian package unpacked it. Sourced after
# tests/desktop/lib.sh, in the X server of a desktop test.
#
#   check_installed_tree PREFIX BINDIR MAN_SUFFIX DOC_SUFFIX
# checks the tree below PREFIX (/usr of a package): its files exactly, the
# validators' verdicts, the versions it names, and the menu entry's command
# run as the menu runs it. BINDIR is where the commands are (bin, or games
# in the package); the package compresses the man pages and the changelog,
# which then end in MAN_SUFFIX and DOC_SUFFIX (.gz).

: "${ZA_VERSION:?ZA_VERSION must name the version}"
: "${ZA_SCORE_CIPHER:?ZA_SCORE_CIPHER must name the score file tool}"

readonly APP_ID=com.example.zumigames.ZumiAsteroids
readonly ICON_SIZES=(16 22 24 32 48 64 128 256)
readonly DEFAULT_TABLE="POW 1000,ERO 800,FAT 600,TOR 400,NEY 200"

# expected_files BINDIR MAN_SUFFIX DOC_SUFFIX: the tree's files, sorted.
expected_files() {
    local size
    {
        echo "$1/zumiasteroids"
        echo "$1/zumiasteroids-menu"
        echo "share/applications/$APP_ID.desktop"
        echo "share/metainfo/$APP_ID.metainfo.xml"
        for size in "${ICON_SIZES[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        done
        echo "share/man/man6/zumiasteroids.6$2"
        echo "share/man/man6/zumiasteroids-menu.6$2"
        echo "share/doc/zumiasteroids/README.md"
        echo "share/doc/zumiasteroids/changelog$3"
        echo "share/doc/zumiasteroids/copyright"
        echo "share/doc/zumiasteroids/docs/screenshots/title.png"
        echo "share/doc/zumiasteroids/docs/screenshots/playing.png"
        echo "share/doc/zumiasteroids/docs/screenshots/high-scores.png"
    } | LC_ALL=C sort
}

# desktop_key FILE KEY: the value of KEY in the desktop entry.
desktop_key() {
    sed -n "s/^$2=//p" "$1"
}

check_installed_tree() {
    local prefix=$1 bindir=$2 man_suffix=$3 doc_suffix=$4
    local actual expected
    actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
    expected=$(expected_files "$bindir" "$man_suffix" "$doc_suffix")
    [[ $actual == "$expected" ]] ||
        fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual"))"

    check_validators "$prefix" "$man_suffix"
    check_versions "$prefix" "$bindir" "$man_suffix" "$doc_suffix"
    check_icons "$prefix"
    check_menu_command "$prefix" "$bindir"
}

# The desktop entry, the AppStream metadata and the man pages pass their
# validators without a word (AppStream's pedantic notes aside).
check_validators() {
    local prefix=$1 man_suffix=$2 said
    said=$(desktop-file-validate "$prefix/share/applications/$APP_ID.desktop" 2>&1) ||
        fail "desktop-file-validate: $said"
    [[ -z $said ]] || fail "desktop-file-validate: $said"
    said=$(appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $said"
    # The menu's page is a link to the game's: both render the same text.
    local page rendered=()
    for page in zumiasteroids zumiasteroids-menu; do
        said=$(MANPATH="$prefix/share/man" MANWIDTH=80 man --warnings -E UTF-8 6 "$page" 2>&1 \
               >"$WORK_DIR/$page.txt") || fail "man $page failed: $said"
        [[ -z $said ]] || fail "man --warnings on $page: $said"
        rendered+=("$WORK_DIR/$page.txt")
    done
    cmp -s "${rendered[@]}" || fail "the menu command's man page is not the game's"
    grep -q "^SINGLE INSTANCE" "$WORK_DIR/zumiasteroids.txt" || fail "the man page has no single-instance section"
}

# The game, the man page, the AppStream release and the changelog all name
# the project's version.
check_versions() {
    local prefix=$1 bindir=$2 man_suffix=$3 doc_suffix=$4 said
    said=$("$prefix/$bindir/zumiasteroids" --version)
    [[ $said == "zumiasteroids $ZA_VERSION" ]] || fail "the installed game says: $said"
    grep -q "zumiasteroids $ZA_VERSION" "$WORK_DIR/zumiasteroids.txt" ||
        fail "the man page does not name version $ZA_VERSION"
    said=$(grep -o -m 1 '<release version="[^"]*"' "$prefix/share/metainfo/$APP_ID.metainfo.xml")
    [[ $said == "<release version=\"$ZA_VERSION\"" ]] || fail "AppStream's newest release: $said"
    local changelog=$prefix/share/doc/zumiasteroids/changelog$doc_suffix
    said=$(if [[ -n $doc_suffix ]]; then zcat "$changelog"; else cat "$changelog"; fi | head -n 1)
    [[ $said == "zumiasteroids ($ZA_VERSION) "* ]] || fail "the changelog's newest entry: $said"
}

# Each hicolor size folder holds a picture of that size, and the desktop
# entry names it.
check_icons() {
    local prefix=$1 size said
    [[ $(desktop_key "$prefix/share/applications/$APP_ID.desktop" Icon) == "$APP_ID" ]] ||
        fail "the desktop entry names another icon"
    for size in "${ICON_SIZES[@]}"; do
        said=$(identify -format '%m %wx%h' \
               "$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
        [[ $said == "PNG ${size}x${size}" ]] || fail "the ${size}x${size} icon is $said"
    done
}

# run_menu_command PREFIX BINDIR FOLDER HOME DATA_HOME: runs the desktop
# entry's Exec line with the commands on the PATH, in FOLDER as a menu would
# start it, with HOME and XDG_DATA_HOME as given (- for unset), and quits the
# game with Esc.
run_menu_command() {
    local exec_line
    exec_line=$(desktop_key "$1/share/applications/$APP_ID.desktop" Exec)
    [[ $exec_line != *%* ]] || fail "the Exec line has field codes this test does not expand"
    (
        cd "$3"
        export HOME=$4 PATH="$1/$2:$PATH"
        if [[ $5 == - ]]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$5; fi
        # shellcheck disable=SC2086  # the Exec line's words
        exec $exec_line
    ) >>"$WORK_DIR/menu.log" 2>&1 &
    GAME_PID=$!
    STARTED_PIDS+=("$GAME_PID")
    wait_for_window >/dev/null
    xdotool key Escape
    expect_exit "$GAME_PID" 0
}

# The menu's game keeps its score file in the user's data folder, made for
# the user alone, and nothing in the folder the menu started it in. Cases:
# XDG_DATA_HOME as given (unset, absolute, relative, a file), and the folder
# the scores are expected in.
check_menu_command() {
    local prefix=$1 bindir=$2
    local home=$WORK_DIR/home started=$WORK_DIR/started
    local cases=(
        "-|$home/.local/share/zumiasteroids"
        "$WORK_DIR/data|$WORK_DIR/data/zumiasteroids"
        "relative/data|$home/.local/share/zumiasteroids"
        "$WORK_DIR/not-a-folder|$started"
    )
    touch "$WORK_DIR/not-a-folder"
    local entry data_home scores
    for entry in "${cases[@]}"; do
        IFS='|' read -r data_home scores <<<"$entry"
        rm -rf "$home" "$WORK_DIR/data" "$started"
        mkdir -p "$home" "$started"
        : >"$WORK_DIR/menu.log"
        run_menu_command "$prefix" "$bindir" "$started" "$home" "$data_home"
        [[ -f $scores/astscore.dat ]] ||
            fail "XDG_DATA_HOME=$data_home: no score file in $scores; $(cat "$WORK_DIR/menu.log")"
        local table
        table=$(python3 "$ZA_SCORE_CIPHER" show "$prefix/$bindir/zumiasteroids" "$scores/astscore.dat")
        [[ $table == "$DEFAULT_TABLE" ]] || fail "XDG_DATA_HOME=$data_home: the table read $table"
        if [[ $scores != "$started" ]]; then
            [[ -z $(ls -A "$started") ]] || fail "XDG_DATA_HOME=$data_home: files where the menu started it"
            [[ $(stat -c %a "$scores") == 700 ]] || fail "$scores is not the user's alone"
        else
            grep -q "cannot use $data_home/zumiasteroids" "$WORK_DIR/menu.log" ||
                fail "an unusable data folder was not reported: $(cat "$WORK_DIR/menu.log")"
        fi
    done
}
