#!/usr/bin/env bash
# scripts/test fresh [CASE...]: the README's commands as a newcomer meets them, each case on a
# clean minimal Debian root of its own (debootstrap --variant=minbase from this machine's own apt
# sources, no compiler, no cmake, no package lists), with a clone of the committed HEAD in it.
# The cases run side by side; each is WHAT-WHO-TERMINAL:
#   WHAT      run: the README's run command on a display (Xvfb): its window must appear and stay;
#             test: the README's test command must pass;
#             install: the README's Install block, pasted line by line, then the installed program
#             started like run
#   WHO       root, or user: a user with sudo (a minimal root has no sudo; it is put in for them)
#   TERMINAL  tty: on a pseudo-terminal, as typed into a terminal; notty: no terminal at all
# The root is made once and cached (DECYBEL_FRESH_CACHE, default /var/cache/decybel). A window
# case leaves a screenshot beside its log; its menu bar and captions must be drawn
# as docs/screenshots/start.png shows them. Must run as root (debootstrap, chroot, mounts).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
set +e
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(run-root-notty run-user-tty test-root-tty test-user-notty
                                 install-root-notty)
for c in "${cases[@]}"; do
  [[ $c =~ ^(run|test|install)-(root|user)-(tty|notty)$ ]] || fail "no such case: $c"
done
[ "$(id -u)" -eq 0 ] || fail "scripts/test fresh needs root (debootstrap, chroot, mounts)"
install_packages debootstrap git imagemagick

. /etc/os-release
suite=${DECYBEL_FRESH_SUITE:-$VERSION_CODENAME}
cache=${DECYBEL_FRESH_CACHE:-/var/cache/decybel}
tarball=$cache/fresh-$suite.tar
logs=${DECYBEL_FRESH_LOGS:-$DECYBEL_ROOT/build/fresh}
mkdir -p "$cache" "$logs"

# "deb URI SUITE COMPONENT..." for the suite and its -updates and -security, as apt here reads them.
apt_sources() {
  apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
    awk -v s="$suite" '$1 == "deb" && ($3 == s || $3 == s "-updates" || $3 == s "-security") {
                         key = $2 " " $3; if (!(key in c)) order[++n] = key; c[key] = c[key] " " $4 }
                       END { for (i = 1; i <= n; i++) print "deb " order[i] c[order[i]] }'
}

make_root() {
  exec 9>"$tarball.lock"
  flock 9
  [ -s "$tarball" ] && return 0
  local sources mirror dir
  sources=$(apt_sources)
  mirror=$(awk -v s="$suite" '$3 == s { print $2; exit }' <<<"$sources")
  [ -n "$mirror" ] || fail "this machine's apt sources have no $suite"
  dir=$(mktemp -d /var/tmp/decybel-root.XXXXXX)
  echo "fresh: making a minimal $suite root from $mirror (once; cached as $tarball)"
  if ! unshare --mount --propagation private debootstrap --variant=minbase "$suite" "$dir" \
       "$mirror" >"$logs/debootstrap.log" 2>&1; then
    tail -n 20 "$logs/debootstrap.log"
    rm -rf --one-file-system "$dir"
    fail "debootstrap failed (log: $logs/debootstrap.log)"
  fi
  echo "$sources" >"$dir/etc/apt/sources.list"
  rm -f "$dir/etc/apt/sources.list.d/"*
  # The archive's own settings here (a frozen snapshot is not refused for its age).
  apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
    >"$dir/etc/apt/apt.conf.d/99host-archive"
  # No service may start inside the root: it would outlive the check.
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod 755 "$dir/usr/sbin/policy-rc.d"
  rm -rf "$dir"/var/cache/apt/archives/*.deb "$dir"/var/cache/apt/*.bin "$dir"/var/lib/apt/lists/*
  chmod 755 "$dir"
  tar --numeric-owner -C "$dir" -cpf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$dir"
}

# Ends, by pid, every process whose root directory is DIR (what a case left running in its root).
end_rooted() {
  local dir=$1 p pids=() round
  for round in TERM TERM KILL; do
    pids=()
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$dir" ] && pids+=("${p#/proc/}")
    done
    [ ${#pids[@]} -eq 0 ] && return 0
    kill -"$round" "${pids[@]}" 2>/dev/null
    sleep 1
  done
}

# One case, in a private mount namespace (mounts vanish with it), its log in $logs/CASE.log.
one_case() {
  local name=$1 dir home=/root
  rm -f "$logs/$name".* "$logs/$name"-*
  dir=$work/$name
  mkdir -p "$dir/root"
  local root=$dir/root
  tar -C "$root" -xpf "$tarball"
  chmod 755 "$root"
  cp -L /etc/resolv.conf /etc/hosts "$root/etc/"
  [[ $name == *-user-* ]] && home=/home/newcomer
  mkdir -p "$root$home"
  git clone -q --no-hardlinks "$DECYBEL_ROOT" "$root$home/decybel" &&
    git -C "$root$home/decybel" checkout -q "$(git -C "$DECYBEL_ROOT" rev-parse HEAD)" ||
    { echo "fresh: $name: cannot clone HEAD"; return 1; }
  cp "$DECYBEL_ROOT/scripts/lib/fresh_inside.sh" "$root/fresh_inside.sh"
  unshare --mount --propagation private bash -c '
    root=$1; shift
    mount -t proc proc "$root/proc" && mount --bind /sys "$root/sys" &&
      mount --bind /dev "$root/dev" && mount --bind /dev/pts "$root/dev/pts" &&
      mount -t tmpfs -o mode=1777 shm "$root/dev/shm" || exit 90
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      bash /fresh_inside.sh "$@"' fresh "$root" "$name" "$home" </dev/null >"$logs/$name.log" 2>&1
  local code=$?
  end_rooted "$root"
  [ -f "$root/shot.xwd" ] && convert "xwd:$root/shot.xwd" "$logs/$name.png" 2>/dev/null
  rm -rf --one-file-system "$dir"
  [ "$code" -eq 0 ] || return "$code"
  # The window as the screenshots show it: the menu and every caption drawn in the faces of the
  # screenshots, none in a stand-in (with no sans face installed, fontconfig gives a monospaced one).
  [ -f "$logs/$name.png" ] || return 0
  local geometry differ
  geometry=$(sed -n 's/^fresh: window geometry //p' "$logs/$name.log")
  convert "$logs/$name.png" -crop "$geometry" +repage "$logs/$name-window.png" || return 1
  # Its top, the menu bar and the captions above the fields: the fields below hold a blinking caret.
  convert "$logs/$name-window.png" -crop x90+0+0 +repage "$logs/$name-top.png" &&
    convert "$DECYBEL_ROOT/docs/screenshots/start.png" -crop x90+0+0 +repage "$logs/$name-start.png" ||
    return 1
  differ=$(compare -metric AE "$logs/$name-top.png" "$logs/$name-start.png" null: 2>&1)
  echo "fresh: the window's menu bar and captions differ from docs/screenshots/start.png in" \
    "$differ pixels" >>"$logs/$name.log"
  [ "$differ" = 0 ]
}

make_root || exit 1
# The cases' roots, all under one folder: whatever way this ends, what runs in them is ended and
# they are removed (their mounts live in namespaces of their own, never on this side).
work=$(mktemp -d /var/tmp/decybel-fresh.XXXXXX)
pids=()
cleanup() {
  local r
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  for r in "$work"/*/root; do [ -d "$r" ] && end_rooted "$r"; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for c in "${cases[@]}"; do
  one_case "$c" &
  pids+=($!)
done
failed=0
for i in "${!cases[@]}"; do
  c=${cases[i]}
  if wait "${pids[i]}"; then
    grep '^fresh: ' "$logs/$c.log" | sed "s/^fresh: /fresh: $c: /"
    echo "fresh: PASSED $c"
  else
    tail -n 40 "$logs/$c.log"
    echo "fresh: FAILED $c (log: $logs/$c.log)"
    failed=1
  fi
done
exit "$failed"
