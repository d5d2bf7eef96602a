#!/usr/bin/env bash
# Runs a command with a folder of its own mounted on /tmp, in a mount namespace
# of its own (unshare): what the command writes to /tmp by name lands in that
# folder. The folders it must still reach keep their paths: where one lies
# under /tmp, or its way there passes through /tmp (a link into /tmp, a link
# in /tmp), the names of /tmp on that way are mounted back into the new /tmp
# first, so the mount hides none of them. The command starts in the folder
# this script was started in, which is kept too.
#
#   scripts/with_private_tmp.sh FOLDER KEEP... -- COMMAND [ARGUMENT...]
#
# Exits 125 without running the command where the system allows no mount
# namespace, and where DDZ_NO_MOUNT_NAMESPACE=1 says to run as if it did not
# (the tests of the test command try that road too); else with the command's
# status.
set -uo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 FOLDER KEEP... -- COMMAND [ARGUMENT...]" >&2
  exit 2
fi
folder=$1
shift
keep=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  keep+=("$1")
  shift
done
if [ $# -lt 2 ]; then
  echo "usage: $0 FOLDER KEEP... -- COMMAND [ARGUMENT...]" >&2
  exit 2
fi
shift
[ "${DDZ_NO_MOUNT_NAMESPACE:-0}" = 1 ] && exit 125

# The names directly in /tmp that a path passes through on its way, its links
# followed (at most 40 of them, as the system does).
names_in_tmp() {
  local left=$1 at="" part link hops=0
  [[ $left == /* ]] || left="$PWD/$left"
  while [ -n "$left" ]; do
    part=${left%%/*}
    if [ "$part" = "$left" ]; then left=""; else left=${left#*/}; fi
    case $part in
      '' | .) continue ;;
      ..) at=${at%/*}; continue ;;
    esac
    [ "$at" = /tmp ] && printf '%s\n' "$part"
    if [ -L "$at/$part" ] && [ $((hops += 1)) -le 40 ]; then
      link=$(readlink "$at/$part")
      [[ $link == /* ]] && at=""
      left="$link${left:+/$left}"
      continue
    fi
    at="$at/$part"
  done
}

names=()
declare -A seen=()
for path in "$PWD" "${keep[@]}"; do
  while IFS= read -r name; do
    [ -z "${seen[$name]:-}" ] || continue
    seen[$name]=1
    names+=("$name")
  done < <(names_in_tmp "$path")
done
unshare --user --map-root-user --mount true 2>/dev/null || exit 125

# Inside the namespace: each name of /tmp to keep is opened before the mount
# covers it, then mounted back from that open folder (mount must not look its
# path up again: it would find the new /tmp's).
# shellcheck disable=SC2016
inside='
  folder=$1 here=$2 count=$3
  shift 3
  names=("${@:1:count}")
  shift "$count"
  fds=()
  for name in "${names[@]}"; do
    exec {fd}<"/tmp/$name" || exit 125
    fds+=("$fd")
  done
  mount --bind "$folder" /tmp || exit 125
  for i in "${!names[@]}"; do
    mkdir -p "/tmp/${names[i]}" && mount --no-canonicalize --bind "/proc/self/fd/${fds[i]}" "/tmp/${names[i]}" || {
      echo "with_private_tmp: /tmp/${names[i]} could not be mounted back" >&2
      exit 125
    }
    eval "exec ${fds[i]}<&-"
  done
  cd "$here" || exit 125
  exec "$@"
'
unshare --user --map-root-user --mount bash -c "$inside" with_private_tmp "$folder" "$PWD" "${#names[@]}" \
  "${names[@]}" "$@"
