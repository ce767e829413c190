#!/usr/bin/env bash
# Two terminals, one working folder: while the first copy runs, a second
# start there says which process holds the folder and ends with 1, touching
# nothing; the first goes on, and once it has ended the folder is free again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
e2e_init "$@"

e2e_start
e2e_wait_for "Your choice:"
pane=$(e2e_tmux display -p -t e2e '#{pane_pid}')
first=$(faults_child_pid "$pane" vornel) || e2e_fail "no launcher in the first pane"
before=$(ls -l --time-style=full-iso "$E2E_DIR")

# The second terminal, a session of its own in the same folder.
second_exit="$E2E_DIR/.second-exit"
printf 'cd %q && env TERM=tmux-256color %q; echo "EXIT:$?" > %q; exec sleep 3600\n' \
    "$E2E_DIR" "$E2E_BIN_DIR/vornel" "$second_exit" > "$E2E_DIR/.second.sh"
e2e_tmux new-session -d -s second -x 80 -y 25 "bash '$E2E_DIR/.second.sh'"
for _ in $(seq 100); do [ -s "$second_exit" ] && break; sleep 0.1; done
[ "$(cat "$second_exit" 2>/dev/null)" = "EXIT:1" ] || e2e_fail "the second start did not end with 1"
e2e_tmux capture-pane -p -t second | grep -qF "ERROR: Vornel is already running in this folder (process $first)" \
    || e2e_fail "the second start did not name the first: $(e2e_tmux capture-pane -p -t second)"
rm -f "$second_exit"
[ "$(ls -l --time-style=full-iso "$E2E_DIR")" = "$before" ] || e2e_fail "the second start touched the folder"
e2e_tmux kill-session -t second

# The first copy is untouched by it.
e2e_send 1 Enter
e2e_wait_for "Type the name of the client"
e2e_escape
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
[ ! -e "$E2E_DIR/VORNEL.LCK" ] || e2e_fail "the lock file outlived the first copy"
e2e_stop

e2e_start
e2e_wait_for "Your choice:"
e2e_leave_from_main_menu
e2e_pass
