# The committed pictures are what their generator makes now: PNG pictures
# pixel for pixel (ImageMagick may compress them otherwise another day),
# every other file byte for byte. A folder the generator fills holds nothing
# it no longer makes: its subfolders always, COMMITTED itself with --whole.
#
# Usage: regenerated.sh [--whole] COMMITTED GENERATOR [ARG...]
# The generator is given the folder to write into as its last argument.
set -euo pipefail

whole=false
if [[ $1 == --whole ]]; then
    whole=true
    shift
fi
committed=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
made=$work/made
"$@" "$made"

failures=0
complain() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

while IFS= read -r file; do
    if [[ ! -f $committed/$file ]]; then
        complain "$file is made but not committed"
    elif [[ $file == *.png ]]; then
        # ImageMagick's "compare" prints the number of differing pixels on
        # standard error, and fails on pictures of different sizes.
        differing=$(compare -metric AE "$made/$file" "$committed/$file" null: 2>&1) || true
        [[ $differing == 0 ]] || complain "$file: $differing pixels differ"
    else
        cmp -s "$made/$file" "$committed/$file" || complain "$file differs"
    fi
done < <(cd "$made" && find . -type f -printf "%P\n" | sort)

folders=$(cd "$made" && find . -mindepth 1 -type d -printf "%P\n")
$whole && folders+=$'\n.'
while IFS= read -r folder; do
    [[ -n $folder ]] || continue
    for file in "$committed/$folder"/*; do
        [[ -f $file && ! -e $made/$folder/${file##*/} ]] &&
            complain "$folder/${file##*/} is committed but no longer made"
    done
done <<<"$folders"

if ((failures > 0)); then
    echo "Regenerate with: $* $committed, and commit the result." >&2
    exit 1
fi
