#!/usr/bin/env bash
# The terminal closed under the system (its tmux session killed, no signal
# sent by hand), three times over: whether the program sees the hangup or
# the failed read first, it ends as the hangup ends it: no process and no
# temporary file is left, not the input program's VORNEL1.$$$ nor the
# folder's lock, and the core file is whole for the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

for round in 1 2 3; do
    e2e_start
    e2e_wait_for "Your choice:"
    e2e_send 1 Enter
    e2e_wait_for "Type the name of the client"
    e2e_type "Round $round"
    pids=$(faults_running_pids INPUT.X) || e2e_fail "$pids"
    e2e_tmux kill-server
    for _ in $(seq 100); do
        alive=""
        for pid in $pids; do faults_still_runs "$pid" && alive=$pid; done
        [ -z "$alive" ] && break
        sleep 0.1
    done
    [ -z "$alive" ] || e2e_fail "process $alive outlived the closed terminal (round $round)"
    [ ! -e "$E2E_DIR/VORNEL1.\$\$\$" ] || e2e_fail "VORNEL1.\$\$\$ was left (round $round)"
    [ ! -e "$E2E_DIR/VORNEL.LCK" ] || e2e_fail "the folder's lock file was left (round $round)"
    leftover=$(ls -A "$E2E_DIR" | grep "^\.~"); [ -z "$leftover" ] || e2e_fail "a temporary file was left (round $round): $leftover"
    faults_expect_core_file_reads "$E2E_DIR/VORNEL.COR"
done

e2e_start
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_pass
