#!/usr/bin/env bash
# Makes a release of Tessaryn for this platform: a Release build installed
# into a bundle folder, packed as tessaryn-VERSION-linux-ARCH.tar.gz, signed
# with minisign, and the manifest latest.json that offers it.
#
#   scripts/release.sh --key SECRET_KEY --url-base https://host/releases/ [--notes TEXT] [--out DIR]
#
# --from-build DIR packs an existing build instead of making a Release build
# (the tests pack their own build this way). The secret key never belongs in
# this repository; the build's TESSARYN_UPDATE_PUBLIC_KEY must be its public
# half.
set -euo pipefail
cd "$(dirname "$0")/.."

key="" url_base="" notes="" out="release" build_dir=""
while (($#)); do
  case "$1" in
    --key) key=$2; shift 2 ;;
    --url-base) url_base=$2; shift 2 ;;
    --notes) notes=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --from-build) build_dir=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -n "$key" && -n "$url_base" ]] || { echo "usage: $0 --key SECRET_KEY --url-base HTTPS_URL [--notes TEXT] [--out DIR]" >&2; exit 2; }
[[ "$url_base" == https://* ]] || { echo "the bundle must be served over HTTPS: $url_base" >&2; exit 2; }

version=$(sed -n 's/^project(tessaryn VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
platform="linux-$(uname -m)"
name="tessaryn-${version}-${platform}.tar.gz"

if [[ -z "$build_dir" ]]; then
  build_dir=build-release
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTESSARYN_TESTS=OFF -DTESSARYN_UPDATE_TEST_SETTINGS= >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
cmake --install "$build_dir" --prefix "$stage" >/dev/null
# Marks the folder as an installation that may replace itself.
echo "$version" > "$stage/.tessaryn-bundle"
tar --create --gzip --owner=0 --group=0 --file "$out/$name" --directory "$stage" .

minisign -S -s "$key" -t "tessaryn ${version} ${platform}" -m "$out/$name" -x "$out/$name.minisig"

VERSION="$version" NOTES="$notes" PLATFORM="$platform" URL="${url_base%/}/$name" SIGNATURE_FILE="$out/$name.minisig" \
  node -e '
    const { readFileSync, writeFileSync } = require("node:fs");
    const env = process.env;
    const manifest = {
      version: env.VERSION,
      notes: env.NOTES || null,
      pub_date: new Date().toISOString(),
      platforms: { [env.PLATFORM]: { url: env.URL, signature: readFileSync(env.SIGNATURE_FILE, "utf8") } },
    };
    writeFileSync(process.argv[1], JSON.stringify(manifest, null, 2) + "\n");
  ' "$out/latest.json"
echo "Release ${version} for ${platform}: $out/$name, $out/latest.json"
