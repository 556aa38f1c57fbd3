# Shared by run, run-tests, .ci/run and bench/run. Sets $root to the top of the checkout.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build libsqlite3-dev libncurses-dev)
test_packages=(libgtest-dev libgmock-dev tmux)

# Installs those of the named Debian packages that are missing, or says what is needed.
need_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed. Needed, by their Debian names: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *"ok installed"* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}" >&2
  if ! { "${as_root[@]}" apt-get update -qq &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2; then
    echo "Could not install. Please install these packages and try again: ${missing[*]}" >&2
    exit 1
  fi
}

# build DIRECTORY TARGET [cmake options]
build() {
  local directory=$1 target=$2
  shift 2
  cmake -S "$root" -B "$directory" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING "$@" \
    >/dev/null
  cmake --build "$directory" --target "$target" >&2
}

run_tests() {
  ctest --test-dir "$1" --parallel "$(nproc)" --output-on-failure --no-tests=error --timeout 600
}
