#!/usr/bin/env bash
# Files as a user keeps them, on the real editor: a UTF-8 file from a Linux
# editor holding one word opens as that word, and a sheet of single
# characters opened from UTF-8, saved back with 上書き保存 (Ctrl+Shift+S),
# opens again cell for cell from the bytes the editor wrote. A file named on
# the command line that is not there yet is a new sheet under its name, which
# 上書き保存 creates.
#
#   document_e2e.sh <tabulo binary> [directory for the logs and files]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_setup "$@"
export LC_ALL=C.UTF-8
unset QT_IM_MODULE XMODIFIERS

files="$out/document-files"
rm -rf "$files"
mkdir -p "$files"

# open_file <log> <file>: the editor started with the file, which names it.
open_file() {
    e2e_start_editor "$1" "$2"
    e2e_caption_becomes "$(basename "$2") - Tabulo"
    e2e_focus "$window"
}

# first_lines <count>: the first lines of the sheet as the clipboard export
# gives them, trailing blanks removed.
first_lines() {
    e2e_exported_text | sed -n "1,$1p" | sed 's/ *$//'
}

printf '表\n' >"$files/word.txt"
open_file document-e2e-word.log "$files/word.txt"
word=$(first_lines 1)
[ "$word" = "表" ] || e2e_fail "a UTF-8 file holding 表 opened as '$word'"
e2e_quit_editor

# Each a character that a UTF-8 file of its own once reopened wrongly.
expected=$(printf '表ズ┳━┳遽\n+--+遽田')
printf '%s\n' "$expected" >"$files/cells.txt"
open_file document-e2e-cells.log "$files/cells.txt"
opened=$(first_lines 2)
[ "$opened" = "$expected" ] || e2e_fail "the UTF-8 sheet opened as '$opened'"

# The whole sheet goes back to its file, without a chooser or a question.
before=$(stat -c %s "$files/cells.txt")
e2e_focus "$window"
xdotool key --clearmodifiers ctrl+shift+s
for _ in $(seq 1 50); do
    [ "$(stat -c %s "$files/cells.txt")" -gt "$before" ] && break
    sleep 0.1
done
lines=$(grep -c $'\r$' "$files/cells.txt" || true)
[ "$lines" -eq 79 ] || e2e_fail "上書き保存 wrote $lines lines, not the 79 rows of the sheet"
[ "$(head -c 3 "$files/cells.txt" | od -An -tx1 | tr -d ' ')" = "e8a1a8" ] ||
    e2e_fail "上書き保存 did not keep the file in UTF-8 without a byte-order mark"
e2e_caption_becomes "cells.txt - Tabulo"
e2e_quit_editor

open_file document-e2e-reopened.log "$files/cells.txt"
reopened=$(first_lines 2)
[ "$reopened" = "$expected" ] || e2e_fail "the saved UTF-8 sheet reopened as '$reopened'"
e2e_quit_editor
# A file that is not there yet: named, empty, created by 上書き保存.
open_file document-e2e-new.log "$files/nothere.txt"
[ ! -e "$files/nothere.txt" ] || e2e_fail "starting with nothere.txt created it"
xdotool key --clearmodifiers ctrl+shift+s
for _ in $(seq 1 50); do
    [ -s "$files/nothere.txt" ] && break
    sleep 0.1
done
[ "$(grep -c $'\r$' "$files/nothere.txt" 2>/dev/null || true)" -eq 79 ] ||
    e2e_fail "上書き保存 of the new sheet did not write its 79 rows to nothere.txt"
grep -q '指定されたディレクトリ' "$out/document-e2e-new.log" && e2e_fail "the new file was taken for a directory"
e2e_quit_editor

echo "表 opened as '$word'; the UTF-8 sheet saved with Ctrl+Shift+S reopened as '$(echo "$reopened" | head -n 1)'"
