#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
# With --fuzz: also clang and its sanitizer and libFuzzer runtimes, which only `make fuzz` needs;
# with --measure: what scripts/measure-readers.sh needs.
set -e
PACKAGES="g++ cmake make qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth ccache qtkeychain-qt6-dev poppler-utils fonts-dejavu-core \
python3"
if [ "$1" = "--fuzz" ]; then
    # clang-14 is bookworm's clang; libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes.
    PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"
fi
if [ "$1" = "--measure" ]; then
    # scripts/measure-readers.sh: GNU time for the peak memory (python3, for the generated inputs,
    # is in the list above: the include-graph test needs it too).
    PACKAGES="$PACKAGES time"
fi

missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
