#!/bin/bash
# test-longest-walk.sh BUILD_DIR: the longest walk a call can make, as a
# stage of its own (it takes a minute or two): with log_norm0 = -1e308
# every term is above tol, so the upward walk runs to MAX_SUM = 2^31 - 1.
# Under a 1.5 GiB address-space cap (a whole table would take 16 GiB) the
# call must give +inf and the MAX_SUM warning for sample 0.
set -euo pipefail
run=${1:?usage: test-longest-walk.sh BUILD_DIR}/src/cli/kelvaro-run
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
started=$SECONDS
density=$(
  ulimit -v 1572864
  printf '1 5\n' | "$run" --df 3.5 --max-sum 2147483647 --tol 1e-12 \
    --log-norm0 -1e308 2>"$errors"
)
expected_errors=$(printf '%s\n%s' "Warning: adding up of infinite sum is \
stopped because MAX_SUM is reached at sample point:" "0 ")
if [[ $density != inf || $(cat "$errors") != "$expected_errors" ]]; then
  echo "FAILED: walk to 2^31 - 1 gave '$density' and '$(cat "$errors")'" >&2
  exit 1
fi
echo "walk to 2^31 - 1 under a 1.5 GiB cap: inf and the warning for sample 0, \
$((SECONDS - started)) s"
