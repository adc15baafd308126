#!/usr/bin/env bash
# Times the day selection on a server archive against the same archive in a
# file. Starts a throwaway PostgreSQL server on a Unix socket for the run.
#   bench/compare_server.sh [BUILD_DIR] [benchmark options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
uri_file="$(mktemp -u /tmp/corvandine-bench-server.XXXXXX)"
"$root/tests/store/pgcluster.sh" start "$uri_file"
trap '"$root/tests/store/pgcluster.sh" stop "$uri_file"' EXIT
CORVANDINE_TEST_SERVER_FILE="$uri_file" CORVANDINE_SERVER_LIBRARY="$build/src/libcorvandine_server.so" \
    "$build/bench/bench_server" "$@"
