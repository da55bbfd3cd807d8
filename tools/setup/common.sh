# Shared by ./play and ./test: install what is missing, then configure and build a preset.

# Everything the build, the game and the tests need on Debian 12; clang and its runtime
# (libFuzzer, the sanitizers) build the fuzz targets.
WS_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libbox2d-dev libpugixml-dev nlohmann-json3-dev libstb-dev libcairo2-dev
    fonts-league-spartan fonts-comfortaa
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
)

ws_missing_packages() {
    local missing=()
    for pkg in "${WS_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

ws_ensure_packages() {
    local missing
    missing=$(ws_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Wingstorm needs these Debian packages: $missing" >&2
        echo "Install them with:" >&2
        echo "  sudo sh -c 'apt-get update && apt-get install -y --no-install-recommends $missing'" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
        apt-get update
    fi
    # shellcheck disable=SC2086
    if ! apt-get install -y --no-install-recommends $missing; then
        # Stale package lists are the usual cause; refresh once and try again.
        apt-get update
        # shellcheck disable=SC2086
        apt-get install -y --no-install-recommends $missing
    fi
}

ws_build() {
    local preset=$1
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel "$jobs"
}
