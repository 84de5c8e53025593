#!/usr/bin/env bash
# The product library exports exactly its entry points (the JNI natives of
# JNICallManagerJ and EngineNative under the names the package settings give,
# JNI_OnLoad and the version symbol) and hides the rest; the check itself
# fails when an entry point is renamed; the JNI names follow the package.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale -j 8 > /dev/null
library="$build/platform/libironvale.so"
exports="$build/platform/libironvale.exports"
echo "nm -D $library:"
nm -D --defined-only "$library" | sed 's/^/  /'
scripts/check-library-exports.sh "$library" "$exports"
renamed=$(mktemp)
trap 'rm -f "$renamed"' EXIT
sed 's/_sendToNative$/_sendToNativeRenamed/' "$exports" > "$renamed"
if scripts/check-library-exports.sh "$library" "$renamed" 2> /dev/null; then
  echo "the export check passed a renamed entry point" >&2
  exit 1
fi
cmake -P tests/platform/cmake/JniNamesTest.cmake
