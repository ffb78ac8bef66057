#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kodrel as a distribution's packager would: a plain CMake configure with no preset, with
# CMake's default generator (Unix Makefiles, as Debian's dh uses) and with the optional
# GoogleTest and Google Benchmark hidden, a build of the installed files, and
# an install into a staging root under /usr. Checks that configuring says the engine tests are
# left out and that the install holds exactly the expected files (installed_files.sh). Given the
# build folder of a preset with the same build type (Ninja), also checks that the stripped
# installs of both builds are the same bytes: where and with which generator Kodrel is built
# does not change what it installs.
# Usage: plain_build.sh SOURCE_DIR BUILD_DIR WORK_DIR [PRESET_BUILD_DIR]
# The build folder is given apart from the work folder so that it can lie as deep under the
# source folder as the preset's build: a compiler cache that turns paths relative (ccache's
# base_dir) would otherwise put different paths into the debugging data, and so into the
# programs' build ids.
set -euo pipefail
source_dir=$1
build=$2
work=$3
preset_build=${4:-}
# CMake takes its default generator from this variable when it is set.
unset CMAKE_GENERATOR

fail() {
  echo "plain_build: $*" >&2
  exit 1
}

rm -rf "$work" "$build"
mkdir -p "$work"
stage=$work/stage

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configuring failed"; }
grep -q 'GoogleTest not found: the engine tests are not built' "$work/configure.log" ||
  fail "configuring without GoogleTest did not say that the engine tests are left out"
grep -qx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$build/CMakeCache.txt" ||
  fail "the plain build did not take CMake's default generator, Unix Makefiles"

# What the install needs. The Qt Test programs that BUILD_TESTING adds are the ones every
# preset build compiles from the same sources; leaving them out here saves the most time.
cmake --build "$build" -j 2 --target kodrel kodrel_compressed_docs >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "building failed"; }
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "installing failed"; }

source "$(dirname "${BASH_SOURCE[0]}")/installed_files.sh"
expected=$(printf '%s\n' "${installed_files[@]}")
installed=$(cd "$stage" && find . ! -type d | sed 's|^\./||')
if ! diff <(sort <<<"$expected") <(sort <<<"$installed") >"$work/files.diff"; then
  cat "$work/files.diff"
  fail "the install does not hold exactly the expected files (< missing, > unexpected)"
fi
[[ -x "$stage/usr/bin/kodrel" ]] || fail "/usr/bin/kodrel is not executable"

# stripped_install BUILD_DIR STAGE: installs BUILD_DIR's files, stripped, into STAGE under /usr.
stripped_install() {
  DESTDIR=$2 cmake --install "$1" --prefix /usr --strip >>"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the stripping install of $1 failed"; }
}

if [[ -n $preset_build ]]; then
  stripped_install "$build" "$work/stripped-plain"
  stripped_install "$preset_build" "$work/stripped-preset"
  if ! diff -r --no-dereference "$work/stripped-plain" "$work/stripped-preset" \
    >"$work/stripped.diff" 2>&1; then
    cat "$work/stripped.diff"
    fail "the plain build and the build in $preset_build install different files"
  fi
  echo "plain_build: the stripped installs of this build and of $preset_build are the same bytes"
fi

echo "plain_build: configured, built and installed $(wc -l <<<"$installed") files into $stage"
