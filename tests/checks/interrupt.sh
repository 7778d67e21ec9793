#!/bin/bash
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Interrupts what starts processes of its own, as a user's Ctrl-C or a
# cancelled job would, at moments across the whole of it, on a busy machine,
# and checks that nothing of it stays. The check and all it starts run on
# one core of their own (below), where they take turns, as on a busy
# machine, while the rest of the machine pays nothing for it.
#   prefix-time TREE   the making of the Windows tree TREE's Wine prefix,
#                      timed; then made again and again, each making from
#                      where the interruption of the one before it left
#                      the prefix, as a user's next run is, and cut short
#                      at a moment of its own time, an eighth of the time
#                      later than the last, until one has made the prefix
#                      by then, and the suite's check of it holds it whole
#   prefix-parts TREE  the same making, from none, as each part that its log names
#                      begins (Wine's first files, then as each part is
#                      done: wineboot, the P: drive, the registry's values,
#                      %TEMP% as Windows programs see it, the server's
#                      end); after each interruption of either, the
#                      suite's check of the prefix proves it made again,
#                      whole, and each says what the making had done by
#                      then. TREE is made first, of the program alone, by
#                      the mingw-i686 preset from the source folder
#   suite-run TREE     the Windows suite of TREE, made whole first in the
#                      same way, at moments that its processes mark: as
#                      its servers start, as its first test runs, amid the
#                      few hundred runs of one test, early and later; to
#                      ctest alone and to its process group; then the
#                      whole suite passes
#   suite-stop TREE    the same, as its servers stop (at the end of a short
#                      run of it)
#   licence DEV        the licence check, as reuse starts and every 0.05 s
#                      after, until reuse has ended by then
#   page DEV           the page's check in the browser, every quarter of a
#                      second of its first three, as the browser starts
#
# Each interruption (once) starts the command in a session of its own, as
# a terminal would; at the moment WHEN sends it SIGNAL, to the command
# alone or to its whole process group (as Ctrl-C does); then fails unless
# the command ends within 30 s and, within 20 s more, no process it started
# (in its session or not: each carries a mark in its environment) and none
# of the Wine prefix of TREE is left, and nothing in the TMPDIR it ran
# with. WHEN is a number of seconds after the start, prefix+SECONDS (that
# long after the prefix appears), log+SECONDS (after the making's log
# does, as the making begins), files+SECONDS (after Wine's first file in
# it), done:PART+SECONDS (after the making's log says "done: PART"), or
# run:TEXT+SECONDS (that long after a process of the command whose command
# line holds TEXT starts). It fails with status 3 when there was nothing to
# interrupt at that moment, and a sweep is done: nothing but the command
# itself was running, or, for run:TEXT, no process whose command line
# holds TEXT.
#
# Run as: interrupt.sh prefix-time|prefix-parts|suite-run|suite-stop SOURCE TREE,
#         interrupt.sh licence|page DEV
set -euo pipefail
check=$1
here=$(cd "$(dirname "$0")/.." && pwd)
# The Windows tree of the check's own, made by the preset from the source
# folder: for the making, of the program alone (the tests' lists, which a
# whole build writes, would run Wine); for the suite, whole.
case $check in
prefix-* | suite-*)
    if [ ! -x "$3/wine" ]; then
        targets=()
        [[ $check == suite-* ]] || targets=(--target pair_queue)
        (cd "$2" && cmake --preset mingw-i686 -B "$3" >/dev/null && cmake --build "$3" "${targets[@]}" >/dev/null)
    fi
    shift
    ;;
esac
tree=$(cd "$2" && pwd)
prefix=$tree/wineprefix
# What the making of the prefix has done, part by part (the runner's).
making_log=$tree/winetmp/prefix.log
# Whether Wine has begun the prefix: its folder of drives is its first.
first_files() { [ -d "$prefix/dosdevices" ]; }
# No prefix, and no log of its making: every process of the prefix ended
# first (its server outlives its last program by some seconds), so that
# none writes there again; within 20 s, or it fails.
unmade() {
    local left
    for _ in $(seq 100); do
        left=$(sh "$here/wine/processes.sh" "WINEPREFIX=$prefix")
        [ -n "$left" ] || break
        echo "$left" | xargs kill -KILL 2>/dev/null || true
        sleep 0.2
    done
    [ -z "$left" ] || { echo "interrupt.sh: the prefix's processes did not end: $left"; exit 1; }
    rm -rf "$prefix" "$making_log"
}
# Every interruption makes a folder of its own in TMPDIR: without one,
# nothing could be checked.
if [ ! -d "${TMPDIR:-/tmp}" ] || [ ! -w "${TMPDIR:-/tmp}" ]; then
    echo "interrupt.sh: TMPDIR, ${TMPDIR:-/tmp}, is no folder this check can write in: it makes its own folders there"
    exit 1
fi

# One core of the check's own, chosen by its kind among those this process
# may use (from an offset that its source folder sets, so that two
# checkouts' sweeps take other cores): the command interrupted, and all
# that it starts, take turns on it, as on a busy machine, while the rest
# of the machine pays nothing for it.
cpus=$(awk '/^Cpus_allowed_list:/ { n = split($2, ranges, ","); for (i = 1; i <= n; i++) {
    m = split(ranges[i], ends, "-"); for (c = ends[1]; c <= ends[m]; c++) printf "%s ", c } }' /proc/self/status)
read -ra cpus <<<"$cpus"
slot=$(case $check in prefix-time) echo 0 ;; prefix-parts) echo 1 ;; suite-run) echo 2 ;; suite-stop) echo 3 ;;
    page) echo 4 ;; *) echo 5 ;; esac)
offset=$(printf '%s' "$here" | cksum | cut -d ' ' -f 1)
taskset -pc "${cpus[$(((offset + slot) % ${#cpus[@]}))]}" $$ >/dev/null

once() {
    local signal=$1 target=$2 when=$3 what mark command started waited text at to status halves left idle tmp
    shift 3
    [ $# -gt 0 ] || set -- ctest --test-dir "$tree" --parallel 4
    what="$*"
    mark=PAIR_QUEUE_INTERRUPT_CHECK=$$.$RANDOM
    # A background job of a script starts with SIGINT ignored, as a
    # terminal's command never does: the default is put back before it
    # starts.
    # A TMPDIR of its own, on a short path, which must be left empty.
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/i.XXXXXX")
    setsid env --default-signal=INT,QUIT "$mark" TMPDIR="$tmp" "$@" >/dev/null 2>&1 &
    command=$!
    started=$SECONDS
    # The processes of the command, but itself: of its session, or marked,
    # or of the prefix. A process that has ended but not been waited for
    # (a zombie, whose parent is gone too) runs no more.
    running() {
        { ps -o pid=,stat= -s "$command" || true; } | awk -v self="$command" '$1 != self && $2 !~ /^Z/ { print $1 }'
        sh "$here/wine/processes.sh" "WINEPREFIX=$prefix" "$mark" | grep -vx "$command" || true
    }
    # Waits, for at most 60 s, until the function $1 succeeds, while the
    # command interrupted runs; fails, saying that $2 never happened.
    until_seen() {
        waited=0
        until "$1"; do
            waited=$((waited + 1))
            if [ "$waited" -gt 60000 ] || ! kill -0 "$command" 2>/dev/null; then
                echo "interrupt.sh: $2 while '$what' ran"
                kill -KILL -- "-$command" 2>/dev/null || true
                return 1
            fi
            sleep 0.001
        done
    }
    prefix_made() { [ -d "$prefix" ]; }
    log_made() { [ -e "$making_log" ]; }
    part_done() { grep -qFx "done: $text" "$making_log" 2>/dev/null; }
    # Whether a process that the command started, however deep, holds
    # TEXT in its command line: its tree is read from /proc by the shell
    # alone, as a look at every process (pgrep) takes longer on a busy core
    # than a short TEXT runs.
    text_running() {
        local pids=("$command") next kids pid task args
        while [ ${#pids[@]} -gt 0 ]; do
            next=()
            for pid in "${pids[@]}"; do
                mapfile -d '' args 2>/dev/null <"/proc/$pid/cmdline" || continue
                [[ "${args[*]}" != *"$text"* ]] || return 0
                for task in /proc/"$pid"/task/*/children; do
                    kids=()
                    read -ra kids 2>/dev/null <"$task" || true
                    next+=("${kids[@]}")
                done
            done
            pids=("${next[@]}")
        done
        return 1
    }
    case $when in
    prefix+*)
        until_seen prefix_made "$prefix never appeared" || return 1
        sleep "${when#prefix+}"
        ;;
    log+*)
        until_seen log_made "the making's log never appeared" || return 1
        sleep "${when#log+}"
        ;;
    files+*)
        until_seen first_files "no file of Wine's ever appeared in $prefix" || return 1
        sleep "${when#files+}"
        ;;
    done:*+*)
        text=${when#done:}
        text=${text%+*}
        until_seen part_done "the making never did $text" || return 1
        sleep "${when##*+}"
        ;;
    run:*+*)
        text=${when#run:}
        text=${text%+*}
        until_seen text_running "no '$text' ever ran" || return 1
        sleep "${when##*+}"
        ;;
    *)
        sleep "$when"
        ;;
    esac
    # (For run:TEXT, one look at the command's tree: a scan of every process
    # would take longer than a short TEXT runs.)
    if [[ $when == run:* ]]; then idle=$(text_running || echo yes); else idle=$([ -n "$(running)" ] || echo yes); fi
    if [ -n "$idle" ]; then
        echo "interrupt.sh: at $when nothing of '$what' is running, so there is nothing to interrupt"
        kill -KILL -- "-$command" 2>/dev/null || true
        wait "$command" 2>/dev/null || true
        rm -rf "$tmp"
        return 3
    fi
    at=$((SECONDS - started))
    if [ "$target" = group ]; then to=-$command; else to=$command; fi
    had=$(making_had)
    # Whether the making had made the prefix before the signal.
    made_before=
    [ ! -s "$prefix/made" ] || made_before=yes
    if ! kill "-$signal" -- "$to" 2>/dev/null; then
        echo "interrupt.sh: '$what' ended just before SIG$signal at $when"
        rm -rf "$tmp"
        return 3
    fi
    waited=0
    while kill -0 "$command" 2>/dev/null && [ "$waited" -lt 300 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$command" 2>/dev/null; then
        echo "interrupt.sh: '$what' is still running 30 s after SIG$signal to $target"
        kill -KILL -- "-$command"
        return 1
    fi
    status=0
    wait "$command" || status=$?
    # What the command started is ended by the Wine fixture's keeper, which
    # sees the run gone within a fifth of a second; on a busy machine its
    # rounds take seconds more. What is still there 20 s after counts as
    # left.
    halves=0
    left=x
    while [ -n "$left" ] && [ "$halves" -lt 40 ]; do
        sleep 0.5
        halves=$((halves + 1))
        left=$(running | sort -un)
    done
    if [ -n "$left" ]; then
        printf 'interrupt.sh: 20 s after %s ended (SIG%s to %s at %s), these are left:\n' "$1" "$signal" "$target" "$when"
        ps -o pid=,ppid=,sid=,stat=,etime=,args= -p "$(echo "$left" | paste -sd,)" || true
        return 1
    fi
    if [ -n "$(ls -A "$tmp")" ]; then
        printf 'interrupt.sh: %s (SIG%s to %s at %s) left in its TMPDIR:\n' "$1" "$signal" "$target" "$when"
        ls -A "$tmp"
        return 1
    fi
    rm -rf "$tmp"
    echo "interrupt.sh: SIG$signal to $target at $when ($at s in$had): $1 ended with status $status within" \
        "$((waited / 10)).$((waited % 10)) s, and nothing was left $((halves / 2)).$((halves % 2 * 5)) s later"
}

# For the prefix's making, what it had done: its last part done, by its
# log, or its first files, or nothing yet; or all, and the program runs.
making_had() {
    local part
    [[ $check == prefix-* ]] || return 0
    if [ -s "$prefix/made" ]; then
        part="all of it, and the program runs"
    elif part=$(grep '^done: ' "$making_log" 2>/dev/null | tail -n 1) && [ -n "$part" ]; then
        part=${part#done: }
    elif first_files; then
        part="its first files"
    else
        part="nothing yet"
    fi
    printf '; the making had done %s' "$part"
}

# Interrupts the command at the moments MOMENT+0, MOMENT+STEP,
# MOMENT+2*STEP, … (MOMENT names what they count from) until nothing is
# left to interrupt by then, running "after" after each interruption; the
# signals and whom they go to are COMBOS' in turn ("INT group,TERM alone").
# Run as: sweep STEP MOMENT COMBOS [COMMAND...]
sweep() {
    local step=$1 moment=$2 n=0 status=0 delay combos tries=0
    IFS=, read -ra combos <<<"$3"
    shift 3
    while [ "$n" -lt 200 ]; do
        delay=$(awk -v n="$n" -v s="$step" 'BEGIN { printf "%.2f", n * s }')
        status=0
        # shellcheck disable=SC2086 # the signal and whom it goes to
        once ${combos[$((n % ${#combos[@]}))]} "${moment}+$delay" "$@" || status=$?
        # What ended as soon as it was seen is tried again, twice.
        if [ "$status" -eq 3 ] && [ "$n" -eq 0 ] && [ "$tries" -lt 2 ]; then
            tries=$((tries + 1))
            continue
        fi
        [ "$status" -eq 0 ] || break
        after
        n=$((n + 1))
    done
    [ "$status" -eq 3 ] || exit 1
    [ "$n" -gt 0 ] || { echo "interrupt.sh: it had ended as soon as it was seen, before any interruption"; exit 1; }
    # And what the last one left, which ran to its end, too.
    after
    echo "interrupt.sh: interrupted at $n moments $step s apart, until it had ended by then"
}

case $check in
prefix-*)
    # For the parts, each making starts from none; after each
    # interruption, the runner makes the prefix again as the suite's check
    # of it runs, and that check holds it whole.
    unmade
    after() {
        sh "$here/wine/prefix_check.sh" "$tree/wine" >"$tree/prefix_check.log" 2>&1 || {
            cat "$tree/prefix_check.log"
            exit 1
        }
        unmade
    }
    # The prefix made whole, and held so by the suite's own check of it,
    # with its servers.
    whole() {
        ctest --test-dir "$tree" -R '^Wine\.' --output-on-failure >"$tree/prefix_check.log" 2>&1 || {
            tail -n 20 "$tree/prefix_check.log"
            exit 1
        }
        rm -f "$tree/prefix_check.log"
    }
    # One making, uninterrupted, names its parts, as its log does, in
    # order: for the time, it is timed, and sets the moments an eighth of
    # it apart, whatever this machine's speed; for the parts, it is the
    # suite's own, checked whole.
    t0=$(date +%s%N)
    if [ "$check" = prefix-time ]; then "$tree/wine" cmd /c exit; else whole; fi
    making=$(($(date +%s%N) - t0))
    mapfile -t parts < <(sed -n 's/^done: //p' "$making_log")
    [ "${#parts[@]}" -gt 0 ] || { echo "interrupt.sh: the making's log, $making_log, names no part done"; exit 1; }
    unmade
    if [ "$check" = prefix-time ]; then
        echo "interrupt.sh: the making takes $((making / 1000000)) ms on this busy machine"
        # Each making begins where the interruption of the one before it
        # left the prefix, as a user's next run does, and is interrupted
        # in turn, later, its moments counted from its start (its log
        # appears); until one has ended by then, whole.
        step=$(awk -v ns="$making" 'BEGIN { s = ns / 8e9; if (s < 0.2) s = 0.2; printf "%.1f", s }')
        # (A SIGINT to the runner alone lets its making end: then the next
        # begins from none.)
        combos=("INT group" "TERM group" "INT alone")
        n=0
        while [ "$n" -lt 100 ]; do
            delay=$(awk -v n="$n" -v s="$step" 'BEGIN { printf "%.2f", n * s }')
            status=0
            # shellcheck disable=SC2086 # the signal and whom it goes to
            once ${combos[$((n % 3))]} "log+$delay" "$tree/wine" cmd /c exit || status=$?
            [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || exit 1
            if [ "$status" -eq 3 ]; then break; fi
            n=$((n + 1))
            if [ -n "$made_before" ]; then break; fi
            [ ! -s "$prefix/made" ] || unmade
            rm -f "$making_log"
        done
        [ "$n" -gt 0 ] || { echo "interrupt.sh: the making had ended as soon as it was seen"; exit 1; }
        echo "interrupt.sh: interrupted at $n moments $step s apart, each making from where the one before it was" \
            "cut short, until one had made the prefix by then"
    else
        # As each part begins, whatever the load (a moment of the clock may
        # fall on a short part on one machine and miss it on another): the
        # first as Wine's first files appear, each other as soon as the one
        # before it is done. After the last, the making is over.
        combos=("INT group" "TERM group" "INT alone")
        i=0
        before=("${parts[@]:0:${#parts[@]}-1}")
        for moment in files "${before[@]/#/done:}"; do
            # What had ended just as it was seen is tried again, twice.
            for try in 1 2 3; do
                status=0
                # shellcheck disable=SC2086 # the signal and whom it goes to
                once ${combos[$((i % 3))]} "$moment+0" "$tree/wine" cmd /c exit || status=$?
                if [ "$status" -ne 3 ] || [ "$try" -eq 3 ]; then break; fi
                unmade
            done
            [ "$status" -eq 0 ] || exit 1
            after
            i=$((i + 1))
        done
        printf -v named '%s, ' "${parts[@]}"
        echo "interrupt.sh: interrupted as each of its $i parts began: ${named%, }"
    fi
    # The last making of the time's sweep, which ran to its end, is whole.
    # (The parts' were each checked so.)
    [ "$check" != prefix-time ] || whole
    unmade
    ;;
suite-*)
    # Four tests at a time, at moments that its own processes mark, however
    # long it takes on this machine: as it runs (as its servers start, as
    # its first test runs, amid the few hundred runs of the program that
    # one test makes, early and later), or as its servers stop, at the end
    # of a short run of it.
    combos=("INT group" "TERM alone" "INT alone" "TERM group")
    many=EveryRunOfAFewHundredMatchesItsOwnSecond
    moments=("run:wine_fixture start+0" "run:pair_queue_tests.exe+0" "run:$many+2" "run:$many+6")
    [ "$check" = suite-run ] || moments=("run:wine_fixture stop+0" "run:wine_fixture stop+0.5")
    i=0
    for moment in "${moments[@]}"; do
        command=(ctest --test-dir "$tree" --parallel 4)
        [[ $moment != *stop* ]] || command+=(-R '^(Wine|OrdinaryRun)\.')
        for combo in "${combos[$((i % 4))]}" "${combos[$(((i + 1) % 4))]}"; do
            # shellcheck disable=SC2086 # the signal and whom it goes to
            once $combo "$moment" "${command[@]}" || exit 1
        done
        i=$((i + 2))
    done
    ctest --test-dir "$tree" --parallel 4 --output-on-failure >/dev/null
    echo "interrupt.sh: $i interruptions of the Windows suite, and then it passed whole"
    ;;
licence)
    after() { :; }
    sweep 0.05 run:bin/reuse "INT group" ctest --test-dir "$tree" -R '^Licence\.EveryTracked'
    ;;
page)
    # The browser starts in the first seconds: every quarter of a second of
    # them, the three ways in turn.
    combos=("INT group" "TERM group" "TERM alone")
    for i in $(seq 0 11); do
        delay=$(awk -v i="$i" 'BEGIN { printf "%.2f", (i + 1) / 4 }')
        # shellcheck disable=SC2086 # the signal and whom it goes to
        once ${combos[$((i % 3))]} "run:page.py+$delay" ctest --test-dir "$tree" -R '^Docs\.PagePlays' -FS '^docs$'
    done
    ;;
*)
    echo "usage: $0 prefix-time|prefix-parts|suite-run|suite-stop SOURCE TREE, $0 licence|page DEV" >&2
    exit 2
    ;;
esac
