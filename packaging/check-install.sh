#!/usr/bin/env bash
# Installs the built tree into a scratch root and checks that every file lands in its place.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
missing=0
for f in usr/bin/brelvan usr/bin/brelvan-data \
         usr/share/brelvan/Logo.JPG usr/share/brelvan/Letters/QuoteSpec.Txt \
         usr/share/brelvan/Letters/SundrySpec.Txt usr/share/brelvan/Letters/Letter1.Txt \
         usr/share/brelvan/Letters/Manual.html usr/share/brelvan/Letters/BAS.xlsx \
         usr/share/applications/com.tamblow.Brelvan.desktop \
         usr/share/icons/hicolor/scalable/apps/com.tamblow.Brelvan.svg \
         usr/share/metainfo/com.tamblow.Brelvan.metainfo.xml; do
    [ -s "$root/$f" ] || { echo "missing: /$f"; missing=1; }
done
# nothing of the build or the tests is installed
extra=$(cd "$root" && find . -type f | grep -E 'bench|tst_|shipped|/Data/' || true)
[ -z "$extra" ] || { echo "installed by mistake: $extra"; missing=1; }
(cd "$root" && find . -type f | sort)
exit $missing
