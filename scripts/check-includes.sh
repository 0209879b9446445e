#!/usr/bin/env bash
# The layer rule: each folder of src/ includes only itself and the folders listed for it below.
# A wrong include fails here (and would fail to link). Run from anywhere; exits non-zero on a breach.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [platform]=""
    [util]="platform"
    [ui]="platform"
    [art]="platform"
    [record]="platform util"
    [progress]="platform util record"
    [services]="platform util progress"
    [chain]="platform util record progress services"
    [level]="platform util ui record progress services chain"
    [bosses]="platform util ui record progress services chain level"
    [screens]="platform util ui record progress services chain level bosses"
    [scenes]="platform util ui art record progress services chain level bosses screens"
    [app]="platform util ui art record progress services chain level bosses screens scenes"
)
# Only the engine layer talks to the outside libraries.
outside='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|openssl/|sqlite3|curl/)'

status=0
for dir in src/*/; do
    layer=$(basename "$dir")
    if [[ -z ${allowed[$layer]+set} ]]; then
        echo "check-includes: src/$layer is not in the layer table (add it to scripts/check-includes.sh)"
        status=1
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        target=$(sed -E 's/^[^"]*"([a-z]+)\/.*/\1/' <<<"${rest#*:}")
        [[ $target == "$layer" ]] && continue
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "$file:$line: src/$layer may not include src/$target (allowed: ${allowed[$layer]:-none})"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$dir" --include='*.h' --include='*.cpp' || true)
    if [[ $layer != platform ]]; then
        while IFS= read -r hit; do
            echo "$hit: only src/platform may include SDL, OpenSSL, SQLite or curl"
            status=1
        done < <(grep -rnE "$outside" "$dir" --include='*.h' --include='*.cpp' || true)
    fi
done
[[ $status -eq 0 ]] && echo "check-includes: every folder keeps to its layers"
exit $status
