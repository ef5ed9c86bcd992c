# Sourced by keystroke.sh: the report of key_timer's rounds, a program against its floor.
#
#   keystroke_report RESULTS TITLE NAME
#
# RESULTS holds lines "<round> <name> key_ms=<median> key_min_ms=<fastest> keys=<n> exit=<code>";
# TITLE heads the table and NAME is decybel's row. A run that did not end with 0 fails the report.
keystroke_report() {
  local results=$1 title=$2 name=$3
  if grep -qv 'exit=0$' "$results"; then
    echo "decybel: a run did not end with exit code 0:" >&2
    grep -v 'exit=0$' "$results" >&2
    exit 1
  fi
  awk -v load="$(cut -d' ' -f1 /proc/loadavg)" -v title="$title" -v name="$name" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { split($3, k, "="); key[$2, $1] = k[2]; rounds[$1] = 1 }
    END {
      for (r in rounds) { n++; f[n] = key["floor", r]; d[n] = key["decybel", r]; q[n] = d[n] / f[n] }
      printf "%s, %d rounds, load %s\n", title, n, load
      printf "(each round: 41 keys into the first field, each timed to the result field drawn)\n\n"
      printf "%-22s %12s\n", "", "key (ms)"
      printf "%-22s %12.2f\n", "floor", median(f, n)
      printf "%-22s %12.2f\n", name, median(d, n)
      printf "%-22s %11.2fx\n", "median of round ratios", median(q, n)
    }' "$results"
}
