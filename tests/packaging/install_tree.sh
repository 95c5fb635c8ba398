# `cmake --install` of the Linux game into a fresh prefix: every file of the
# installed tree, what its validators say, and the menu entry's command run
# as a menu runs it. Arguments: cmake, the build folder.

source "$(dirname "$0")/../desktop/lib.sh"
source "$(dirname "$0")/installed.sh"

readonly CMAKE=${1:?cmake} BUILD=${2:?the build folder}

prefix=$WORK_DIR/prefix
"$CMAKE" --install "$BUILD" --prefix "$prefix" >install.log 2>&1 || fail "cmake --install: $(cat install.log)"
check_installed_tree "$prefix" bin "" ""
