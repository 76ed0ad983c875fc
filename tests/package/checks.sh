# Shared by the package tests: each check that fails prints why and is counted; finish ends
# the script with status 1 when any failed.
failures=0

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

# check DESCRIPTION COMMAND [ARGS...]: runs the command and counts a failure when it fails.
check() {
  local what=$1
  shift
  "$@" || fail "$what"
}

# A scratch folder with a blank in its name, so that every path the tests hand on is quoted.
scratch_folder() {
  mktemp -d "${TMPDIR:-/tmp}/melvik package.XXXXXX"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    printf '%d check(s) failed\n' "$failures" >&2
    exit 1
  fi
  echo "all checks passed"
}
