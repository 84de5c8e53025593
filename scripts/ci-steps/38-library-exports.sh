#!/usr/bin/env bash
# The product library exports exactly its entry points (the JNI natives of
# JNICallManagerJ and EngineNative under the names the package settings give,
# JNI_OnLoad and the version symbol) and hides the rest; the check itself
# fails when an entry point is renamed; the JNI names follow the package
# (the name function's cases, and the library built once with other packages).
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

# Built once with other packages: the exported names follow them.
other=build/package-check
cmake -S . -B "$other" -G Ninja -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=OFF \
      -DIRONVALE_JAVA_PACKAGE=org.example.my_tanks -DIRONVALE_ENGINE_JAVA_PACKAGE=org.example.engine > /dev/null
cmake --build "$other" --target ironvale -j 8 > /dev/null
scripts/check-library-exports.sh "$other/platform/libironvale.so" "$other/platform/libironvale.exports"
for name in Java_org_example_my_1tanks_JNICallManagerJ_saveJObjectToNative \
            Java_org_example_my_1tanks_JNICallManagerJ_sendToNative \
            Java_org_example_engine_EngineNative_nativeSurfaceCreated; do
  if ! nm -D --defined-only "$other/platform/libironvale.so" | grep -qw "$name"; then
    echo "the library built for org.example.my_tanks does not export $name" >&2
    exit 1
  fi
done
echo "the exported names follow the package settings"
