#!/usr/bin/env bash
# The document readers' libraries (poppler and what it brings, libzip,
# libxml2, pugixml, md4c) are loaded only when a document is read: a run
# that imports plain text never loads them, a run that opens a PDF does
# (which shows that the check sees libraries opened late).
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"
reader_libraries='libpoppler|libzip|libxml2|libpugixml|libmd4c|libnss3'
mkdir disk
printf 'Good evening\r\n' > disk/talk.txt
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' > disk/talk.pdf
printf 'wait 3000\nkey Space\nquit\n' > open.tape

loaded() { cat "$dir/$1".* 2>/dev/null | grep -o 'file=[^ ]*' | sort -u; }

LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/text" "$binary" --tape open.tape --drive "C=$dir/disk" "$dir/disk/talk.txt"
found="$(loaded text | grep -E "$reader_libraries")"
[ -z "$found" ] || fail "an import of text loaded: $found"
[ -n "$(loaded text)" ] || fail "nothing seen of the text run"

LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/pdf" "$binary" --tape open.tape --drive "C=$dir/disk" "$dir/disk/talk.pdf"
loaded pdf | grep -q libpoppler || fail "opening a PDF did not load poppler"

finish "document libraries only for documents"
