#!/usr/bin/env bash
# Builds the sanitizer test configuration and runs every test. Ends by saying how many tests ran and
# naming any that did not: this script installs everything the tests need (Xvfb, fonts, dictionaries),
# so a test that skips here is a failure of set-up, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh $(cat scripts/packages.txt)
cmake --preset test
cmake --build --preset test
report=build/test/ctest-report.xml
rm -f "$report"
status=0
ctest --preset test --output-junit "$PWD/$report" || status=$?
[ -f "$report" ] || { echo "test.sh: ctest wrote no report" >&2; exit 1; }

total=$(grep -c '<testcase ' "$report" || true)
notrun=$(grep -o '<testcase name="[^"]*"[^>]*status="\(notrun\|disabled\)"' "$report" |
         sed 's/<testcase name="\([^"]*\)".*/\1/' || true)
skipped=$(printf '%s' "$notrun" | grep -c . || true)
echo "test.sh: $total tests, $((total - skipped)) ran, $skipped skipped"
if [ "$skipped" -gt 0 ]; then
    printf 'test.sh: skipped: %s\n' $notrun >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
