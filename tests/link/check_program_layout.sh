#!/bin/bash
# How the programs are laid out: the library code they run gathered first
# in their code, and the tables gathered with it kept out of the code's
# segment (loaded readable, never executable).
# Usage: check_program_layout.sh BIN_DIR
set -u
status=0
for program in vornel SETUP.X INPUT.X DISPLAY.X PRINT.X vornel-chart; do
    binary="$1/$program"
    sections=$(readelf -SW "$binary") || { echo "FAIL: cannot read $binary"; exit 1; }
    address_of() { awk -v name="$1" '{ for (i = 1; i < NF; ++i) if ($i == name) print $(i + 2) }' <<<"$sections"; }
    hot_code=$(address_of .text.hot)
    code=$(address_of .text)
    tables=$(address_of .rodata.hot)
    if [ -z "$hot_code" ] || [ -z "$code" ] || [ -z "$tables" ]; then
        echo "FAIL: $program has no gathered code or tables"
        status=1
        continue
    fi
    if (( 16#$hot_code >= 16#$code )); then
        echo "FAIL: $program's gathered code does not come first"
        status=1
    fi
    # The flags of the segment that holds the gathered tables.
    flags=
    while read -r _ _ start _ _ size rest; do
        start=${start#0x}
        size=${size#0x}
        if (( 16#$tables >= 16#$start && 16#$tables < 16#$start + 16#$size )); then
            flags=${rest% *}
        fi
    done < <(readelf -lW "$binary" | grep -E '^ +LOAD ')
    case "$flags" in
        "") echo "FAIL: $program's gathered tables are in no loaded segment"; status=1 ;;
        *E*) echo "FAIL: $program's gathered tables are in an executable segment ($flags)"; status=1 ;;
    esac
done
[ $status -eq 0 ] && echo "PASS: the programs' layout"
exit $status
