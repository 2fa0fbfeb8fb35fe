#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it installs and needs.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/pegu ./usr/bin/pegu-tool \
            ./usr/share/applications/org.pegu.Pegu.desktop \
            ./usr/share/metainfo/org.pegu.Pegu.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.pegu.Pegu.png \
            ./usr/share/icons/hicolor/256x256/apps/org.pegu.Pegu.png; do
  grep -q " $path\$" <<<"$contents" || { echo "missing in the package: $path"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6multimedia6 libqt6network6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -q "$need" <<<"$depends" || { echo "the package does not depend on $need"; exit 1; }
done
