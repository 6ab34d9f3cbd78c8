#!/usr/bin/env bash
# Writes the manual pages orbilo.1.gz and orbilo-cli.1.gz from the programs'
# own --help texts, so that the pages say exactly what the programs do.
# The fixed sections (name, description, files, see also) come from
# packaging/man/*.1.in; @OPTIONS@ there is replaced by the help texts.
#
# Usage: tools/make_manpages.sh ORBILO ORBILO_CLI TEMPLATE_DIR OUTPUT_DIR
set -euo pipefail
orbilo=$1 cli=$2 templates=$3 out=$4
mkdir -p "$out"

# Help text as roff: verbatim lines, with roff's control characters escaped.
verbatim() {
  printf '.nf\n'
  sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
  printf '.fi\n'
}

cli_help() {
  "$cli" --help | verbatim
  # Each command's own help, one subsection a command.
  "$cli" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p' | while read -r command; do
    printf '.SS %s\n' "$command"
    "$cli" "$command" --help | verbatim
  done
}

render() {  # template, help producer, output name
  local template=$1 producer=$2 name=$3 help
  help=$("$producer")
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$line" = "@OPTIONS@" ]; then printf '%s\n' "$help"; else printf '%s\n' "$line"; fi
  done <"$template" | gzip -9n >"$out/$name.gz"
}

orbilo_help() {
  QT_QPA_PLATFORM=offscreen "$orbilo" --help | verbatim
  printf '.SS render\n'
  "$orbilo" render --help | verbatim
}

render "$templates/orbilo.1.in" orbilo_help orbilo.1
render "$templates/orbilo-cli.1.in" cli_help orbilo-cli.1
