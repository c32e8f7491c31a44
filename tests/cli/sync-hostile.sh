#!/usr/bin/env bash
# tarnvale-cli sync against hostile servers (tests/cli/fake-dav-server.py on 127.0.0.1, with a
# second host on 127.0.0.2 that must never be asked anything), and against hostile files.
# Usage: sync-hostile.sh PATH-TO-TARNVALE-CLI PATH-TO-SAMPLE-BOOK
set -u
cli=$1
sample=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
stop_server() {
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT
passed=0
failed=0
check() { # name, expected, actual
    if [[ "$2" == "$3" ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAILED %s\n  expected: %q\n  actual:   %q\n' "$1" "${2:0:300}" "${3:0:300}"
    fi
}
printf 'secret\n' >"$work/password"

start_server() { # mode
    stop_server
    rm -f "$work/ports" "$work/main.log"
    python3 "$here/fake-dav-server.py" "$1" "$work" &
    server=$!
    for _ in $(seq 100); do
        [[ -f $work/ports ]] && break
        sleep 0.1
    done
    read -r port other_port <"$work/ports"
    url="http://127.0.0.1:$port/book/"
}
sync() { # book url [option...]
    local book=$1 target=$2
    shift 2
    "$cli" sync "$book" "$target" --user alice --password-file "$work/password" "$@" \
        2>"$work/err" >"$work/out"
}
nothing_elsewhere() { # name
    check "$1: nothing sent to the other host" "" "$(cat "$work/other.log")"
    check "$1: no password in any file" "" "$(grep -rl secret "$work" --exclude=password)"
}

# Credentials stay with the origin the user named.
for mode in redirect discovery; do
    start_server "$mode"
    cp "$sample" "$work/$mode.dat"
    target=$url
    [[ $mode == discovery ]] && target="http://127.0.0.1:$port/"
    sync "$work/$mode.dat" "$target"
    check "$mode: a failure" 1 $?
    check "$mode: both hosts named" 1 "$(grep -c "127.0.0.1:$port.*127.0.0.2:$other_port" "$work/err")"
    nothing_elsewhere "$mode"
done

start_server hrefs
cp "$sample" "$work/h.dat"
sync "$work/h.dat" "$url"
check "hrefs: synced" 0 $?
check "hrefs: outside counted" 1 "$(grep -c '3 件には触れませんでした' "$work/err")"
check "hrefs: no stranger in the book" 36 "$("$cli" dump "$work/h.dat" | grep -c '"uid"')"
check "hrefs: nothing outside asked for" "" "$(grep -v ' /book/' "$work/main.log")"
check "hrefs: state private" 600 "$(stat -c %a "$work/h.dat.sync")"
nothing_elsewhere hrefs

# The root URL: the collection found is stored without user or password, even one typed in.
start_server plain
sync "$work/root.dat" "http://127.0.0.1:$port/"
check "root: a new book from the server" 0 $?
check "root: the collection stored" "collection $url" "$(sed -n 3p "$work/root.dat.sync")"
sync "$work/p.dat" "http://alice:secret@127.0.0.1:$port/book/"
check "password in the URL: usage error" 2 $?
check "password in the URL: points to --password-file" 1 "$(grep -c -- --password-file "$work/err")"
check "password in the URL: not echoed" 0 "$(grep -c secret "$work/err")"
nothing_elsewhere root

# A book belongs to one collection.
cp "$sample" "$work/one.dat"
sync "$work/one.dat" "$url"
before=$(cat "$work/one.dat.sync")
sync "$work/one.dat" "http://127.0.0.1:$port/"
check "other URL: refused" 2 $?
check "other URL: names the switch" 1 "$(grep -c -- --switch-collection "$work/err")"
check "other URL: state kept" "$before" "$(cat "$work/one.dat.sync")"
sync "$work/one.dat" "http://127.0.0.1:$port/bok/" --switch-collection
check "mistyped URL: a failure" 1 $?
check "mistyped URL: state kept" "$before" "$(cat "$work/one.dat.sync")"
sync "$work/one.dat" "http://127.0.0.1:$port/" --switch-collection
check "switched" 0 $?
check "switched: nobody twice" 36 "$("$cli" dump "$work/one.dat" | grep -c '"uid"')"

# Side files are replaced, never written through; one others may write is not trusted.
ln -sf "$work/target" "$work/one.dat.sync" && printf 'keep\n' >"$work/target"
sync "$work/one.dat" "http://127.0.0.1:$port/"
check "link: synced afresh" 0 $?
check "link: its target untouched" keep "$(cat "$work/target")"
check "link: replaced by a file" no "$([[ -L $work/one.dat.sync ]] && echo yes || echo no)"
chmod 0666 "$work/one.dat.sync"
sync "$work/one.dat" "http://127.0.0.1:$port/"
check "writable by others: refused" 1 $?
check "writable by others: says why" 1 "$(grep -c 'go-w' "$work/err")"
chmod 0600 "$work/one.dat.sync"

# Making a book by sync: another run waits for it, and a book moved in meanwhile is kept.
start_server slow
cp "$sample" "$work/up.dat" && sync "$work/up.dat" "$url"
"$cli" export-vcard "$sample" --output "$work/all.vcf" 2>/dev/null
python3 - "$work/all.vcf" "$work/fifty.vcf" <<'PY'
import sys
cards = open(sys.argv[1], encoding="utf-8").read().split("END:VCARD\r\n")
out = ""
for i in range(50):
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:追加 %d\r\nUID:urn:added-%d\r\nEND:VCARD\r\n" % (i, i)
open(sys.argv[2], "w", encoding="utf-8").write(out)
PY
sync "$work/new.dat" "$url" &
syncing=$!
sleep 1
"$cli" import-vcard "$work/fifty.vcf" "$work/new.dat" --add 2>/dev/null
check "import after the sync made the book" 0 $?
wait "$syncing"
check "sync that made the book" 0 $?
check "both kept" 86 "$("$cli" dump "$work/new.dat" | grep -c '"uid"')"
sync "$work/moved.dat" "$url" &
syncing=$!
sleep 1
cp "$sample" "$work/moved.tmp" && mv "$work/moved.tmp" "$work/moved.dat"
wait "$syncing"
check "book moved in meanwhile: a failure" 1 $?
check "book moved in meanwhile: kept" "$(cat "$sample" | md5sum)" "$(md5sum <"$work/moved.dat")"

# Every refused card is a failure, named.
start_server refuse412
cp "$sample" "$work/r.dat"
sync "$work/r.dat" "$url"
check "412 loop: a failure" 1 $?
check "412 loop: not reported as synced" 0 "$(grep -c '同期しました' "$work/err")"
check "412 loop: two PUTs a person" 72 "$(grep -c '^PUT' "$work/main.log")"

# Bounded: too large, endless and dripping replies are abandoned with a message.
for mode in ${MODES:-huge endless drip}; do
    start_server "$mode"
    cp "$sample" "$work/$mode.dat"
    sync "$work/$mode.dat" "$url"
    check "$mode: a failure" 1 $?
    check "$mode: said so" 1 "$(grep -c 'やめました' "$work/err")"
done
for mode in huge endless; do
    start_server "$mode"
    /usr/bin/time -f %M -o "$work/peak" "$cli" sync "$work/$mode.dat" "$url" --user alice \
        --password-file "$work/password" 2>/dev/null
    printf 'peak memory of a sync given a %s listing: %d MB\n' "$mode" "$(($(tail -1 "$work/peak") / 1024))"
done

printf '%d passed, %d failed\n' "$passed" "$failed"
[[ $failed == 0 ]]
