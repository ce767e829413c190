#!/usr/bin/env bash
# Two copies of the system in two folders share the city list beside the
# programs. With the browser open in both, the first adds Alpha and leaves,
# then the second adds Gamma and leaves: the list keeps both.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

programs=$(e2e_program_dir)
rm -f "$programs/VORNEL.CIT"
other="$E2E_DIR/other"
mkdir -p "$other"

# Keys for the second copy's session.
second_send() { e2e_tmux send-keys -t second "$@"; }
second_type() { e2e_tmux send-keys -t second -l "$1"; }
second_wait_for() {
    local _
    for _ in $(seq 150); do
        e2e_tmux capture-pane -p -t second | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    e2e_fail "the second copy waited for '$1': $(e2e_tmux capture-pane -p -t second)"
}

# From the main menu to the city browser of a new chart.
open_browser() {   # send type wait
    "$1" 1 Enter
    "$3" "Name of Client:"
    "$2" "Two Folders"
    local i
    for i in 1 2 3 4 5; do "$1" Enter; sleep 0.1; done
    "$3" "<F6> for CITY SELECT"
    "$1" F6
    "$3" "<INS>Insert"
}

add_city_and_leave() {   # send type wait name
    "$1" IC
    sleep 0.3
    "$2" "$4"; "$1" Enter
    "$2" "5130"; "$1" Enter
    "$1" N Enter
    "$2" "00007"; "$1" Enter
    "$1" W Enter
    sleep 0.3
    "$1" Escape
    sleep 0.5
}

e2e_start "$programs/vornel"
e2e_wait_for "Your choice:"
printf 'cd %q && env TERM=tmux-256color %q; exec sleep 3600\n' "$other" "$programs/vornel" \
    > "$E2E_DIR/.second.sh"
e2e_tmux new-session -d -s second -x 80 -y 25 "bash '$E2E_DIR/.second.sh'"
second_wait_for "Your choice:"

open_browser e2e_send e2e_type e2e_wait_for
open_browser second_send second_type second_wait_for
add_city_and_leave e2e_send e2e_type e2e_wait_for Alpha
grep -qaF Alpha "$programs/VORNEL.CIT" || e2e_fail "the first copy did not save Alpha"
add_city_and_leave second_send second_type second_wait_for Gamma
grep -qaF Gamma "$programs/VORNEL.CIT" || e2e_fail "the second copy did not save Gamma"
grep -qaF Alpha "$programs/VORNEL.CIT" || e2e_fail "the second copy's save lost Alpha"

# Both show in a browser opened afresh.
e2e_wait_for "<F6> for CITY SELECT"
e2e_send F6
e2e_wait_for "Alpha"
e2e_assert_screen "Gamma"
e2e_pass
