#!/bin/bash
# The layers of the source tree: no file includes a header from a layer
# above its own or from another program. The print program's own files
# (PRINT_PROGRAM_SOURCES in print/CMakeLists.txt, and main.cpp) are the
# program "print"; the rest of print/ is the report pages, a library beside
# the engine that the command-line program uses too.
# Usage: check_layers.sh SOURCE_DIR
set -u
cd "$1" || exit 1

programs="launcher setup input display print chart"
declare -A forbidden=(
    [core]="screen ephem wheel print_pages frame $programs"
    [screen]="ephem wheel print_pages frame $programs"
    [ephem]="screen wheel print_pages frame $programs"
    [wheel]="screen print_pages frame $programs"
    [print_pages]="screen wheel frame $programs"
    [frame]="$programs"
)
for program in $programs; do
    others=""
    for other in $programs; do [ "$other" = "$program" ] || others+=" $other"; done
    forbidden[$program]=$others
done
forbidden[chart]+=" screen frame"  # a command-line program: no screen

print_program=$(sed -n 's/^set(PRINT_PROGRAM_SOURCES \(.*\))$/\1/p' print/CMakeLists.txt)
[ -n "$print_program" ] || { echo "FAIL: no PRINT_PROGRAM_SOURCES in print/CMakeLists.txt"; exit 1; }

# The layer of a path below the source directory.
layer_of() {
    local folder=${1%%/*} base
    if [ "$folder" = print ]; then
        base=$(basename "${1%.*}")
        for source in $print_program main.cpp; do
            [ "${source%.cpp}" = "$base" ] && { echo print; return; }
        done
        echo print_pages
        return
    fi
    echo "$folder"
}

failures=0
for file in core/* screen/* ephem/* wheel/* frame/* launcher/* setup/* input/* display/* print/* chart/*; do
    case "$file" in *.cpp | *.h) ;; *) continue ;; esac
    layer=$(layer_of "$file")
    while IFS= read -r included; do
        target=$(layer_of "$included")
        for folder in ${forbidden[$layer]}; do
            if [ "$target" = "$folder" ]; then
                echo "FAIL: $file ($layer) includes $included ($target)"
                failures=$((failures + 1))
            fi
        done
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS: every layer includes only from below"
