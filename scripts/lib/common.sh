# Shared by scripts/run, scripts/test and scripts/bench: installs the Debian
# packages the build needs (only those missing) and configures/builds a tree.

OPD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

OPD_PACKAGES=(
    qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev qtmultimedia5-dev
    libqt5multimedia5-plugins libqwt-qt5-dev qttools5-dev qttools5-dev-tools
    cmake g++ make pkg-config xvfb xauth poppler-utils
    libmosquitto-dev mosquitto mosquitto-clients openssl systemd
)

opd_install_packages() {
    local missing=()
    local p
    for p in "${OPD_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# OPD_JOBS caps the parallel jobs on a shared machine.
opd_jobs() {
    if [ -n "${OPD_JOBS:-}" ]; then echo "$OPD_JOBS"; return; fi
    nproc 2>/dev/null || echo 2
}

# opd_configure <build dir> [extra cmake arguments...]
opd_configure() {
    local dir="$1"; shift
    cmake -S "$OPD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# opd_build <build dir> [targets...]   (no targets: everything)
opd_build() {
    local dir="$1"; shift
    local targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$dir" -j "$(opd_jobs)" "${targets[@]}"
}
