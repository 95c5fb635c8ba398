# The Debian package CPack makes: its control fields, dependencies that are
# those of the libraries the game links, lintian's verdict, and, unpacked
# into a throw-away root, the same tree as `cmake --install` makes (in
# Debian's layout: games in /usr/games, compressed man pages and changelog),
# whose game runs. Arguments: cpack, the build folder.

source "$(dirname "$0")/../desktop/lib.sh"
source "$(dirname "$0")/installed.sh"

readonly CPACK=${1:?cpack} BUILD=${2:?the build folder}

"$CPACK" --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK_DIR/out" >cpack.log 2>&1 ||
    fail "cpack: $(cat cpack.log)"
deb=$WORK_DIR/out/zumiasteroids_${ZA_VERSION}_amd64.deb
[[ -f $deb ]] || fail "no $deb: $(ls "$WORK_DIR/out")"

field() { dpkg-deb --field "$deb" "$1"; }
for expected in "Package: zumiasteroids" "Version: $ZA_VERSION" "Architecture: amd64" \
                "Section: games" "Priority: optional"; do
    [[ $(field "${expected%%: *}") == "${expected#*: }" ]] ||
        fail "control field ${expected%%: *} is '$(field "${expected%%: *}")'"
done
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no maintainer or description"

# Each shared library the game needs comes from a package the package depends
# on, and it depends on nothing else.
depends=$(field Depends)
root=$WORK_DIR/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/zumiasteroids
needed_packages=()
while read -r library; do
    path=$(ldd "$game" | awk -v lib="$library" '$1 == lib { print $3 }')
    [[ -n $path ]] || fail "ldd cannot find $library"
    owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null || dpkg-query -S "$path") ||
        fail "no package owns $path"
    owner=${owner%%:*}
    needed_packages+=("$owner")
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
        fail "$library comes from $owner, which Depends ($depends) lacks"
done < <(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#needed_packages[@]} > 0)) || fail "readelf found no library the game needs"
IFS=',' read -r -a dependencies <<<"$depends"
for dependency in "${dependencies[@]}"; do
    name=$(awk '{ print $1 }' <<<"$dependency")
    [[ " ${needed_packages[*]} " == *" $name "* ]] || fail "Depends names $name, which no library needs"
done

# Nothing is owned but by root, and only the commands are executable.
while read -r mode owner _ _ _ name; do
    [[ $owner == root/root ]] || fail "$name belongs to $owner"
    case $name in
        */) [[ $mode == drwxr-xr-x ]] || fail "$name has mode $mode" ;;
        ./usr/games/*) [[ $mode == -rwxr-xr-x ]] || fail "$name has mode $mode" ;;
        *) [[ $mode == -rw-r--r-- ]] || fail "$name has mode $mode" ;;
    esac
done < <(dpkg-deb --contents "$deb")

# Lintian's errors and warnings; its notes on running as root are no verdict.
code=0
said=$(lintian --fail-on error,warning "$deb" 2>&1) || code=$?
said=$(grep -v '^running with root privileges' <<<"$said" || true)
[[ $code == 0 && -z $said ]] || fail "lintian ($code): $said"

check_installed_tree "$root/usr" games .gz .gz
