# The Debian 12 packages that the two commands need, and how they get them. Sourced by ./play and ./check.

play_packages=(
    g++ cmake ninja-build ccache pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri
    libpugixml-dev zlib1g-dev libfmt-dev libutfcpp-dev libcli11-dev
    libyaml-cpp-dev libstb-dev libsndfile1-dev libglm-dev
)
check_packages=(
    "${play_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev clang-format default-jdk-headless python3 tiled
    clang lld libclang-rt-14-dev
)

is_debian() {
    grep -qE '^ID=debian$' /etc/os-release 2>/dev/null && command -v apt-get >/dev/null
}

install_missing() {
    if ! is_debian; then
        echo "This is not Debian, so nothing is installed for you. You need its equivalents of:" >&2
        echo "  $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Usage: build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target} "$@"
}
