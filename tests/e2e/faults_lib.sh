# Helpers of the fault scripts, sourced after lib.sh.

# faults_expect_core_file_reads FILE: the file is a whole core record, its
# trailer the sum of the 3074 record bytes taken as signed bytes.
faults_expect_core_file_reads() {
    local file=$1
    [ -f "$file" ] || e2e_fail "$file is missing"
    local size
    size=$(stat -c %s "$file")
    [ "$size" -ge 3078 ] || e2e_fail "$file is $size bytes long"
    local sum=0 byte
    for byte in $(od -An -v -tu1 -N 3074 "$file"); do
        ((byte >= 128)) && byte=$((byte - 256))
        sum=$((sum + byte))
    done
    local trailer
    trailer=$(od -An -v -tu4 -j 3074 -N 4 "$file" | tr -d ' ')
    [ "$trailer" = "$(( sum & 0xFFFFFFFF ))" ] || e2e_fail "$file fails its checksum"
}

# faults_child_pid PID NAME: the child of PID whose command is NAME.
faults_child_pid() {
    local child
    for child in $(pgrep -P "$1"); do
        [ "$(ps -o comm= -p "$child")" = "$2" ] && { echo "$child"; return 0; }
    done
    return 1
}

# faults_running_pids PROGRAM: the launcher and the working program now
# running in the pane; says what is missing and fails otherwise.
# Whether a process still runs: one that has ended but was not yet reaped
# (its parent gone, and a PID 1 that does not reap) has ended all the same.
faults_still_runs() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

faults_running_pids() {
    local pane launcher program
    pane=$(e2e_tmux display -p -t e2e '#{pane_pid}')
    launcher=$(faults_child_pid "$pane" vornel) || { echo "no launcher in the pane"; return 1; }
    program=$(faults_child_pid "$launcher" "$1") || { echo "no $1 under the launcher"; return 1; }
    echo "$launcher $program"
}
