# shellcheck shell=bash disable=SC2034
# The one list of Debian packages the project needs, and the function that installs the missing ones.
# Sourced by tools/test, tools/play and bench/run. Add a package to the group that needs it.

# Building and testing natively (the debug, release and asan presets).
SB_PACKAGES_BASE=(
    cmake
    ninja-build
    g++
    libgtest-dev
    libgmock-dev
    googletest
    nlohmann-json3-dev
    # Drawing: GL ES for the renderer and the UI painter, EGL and Mesa for offscreen frames (--shot,
    # the image tests), stb (PNG files, the font atlas), and the font the painter builds in.
    libgles-dev
    libegl-dev
    libgl1-mesa-dri
    libstb-dev
    fonts-dejavu-core
    libopenal-dev
)

# The desktop program (native presets): GLFW for its window (the GL packages are in the base), and
# Xvfb with xauth, so the window's tests run where there is no display (xdotool presses its keys).
SB_PACKAGES_DESKTOP=(
    pkg-config
    libglfw3-dev
    xvfb
    xauth
    xdotool
)

# The web preset: emscripten brings clang, binaryen, node and acorn along.
SB_PACKAGES_WEB=(
    emscripten
)

# The browser tests of the web preset: Debian's chromium, driven by playwright-core from npm.
SB_PACKAGES_BROWSER=(
    chromium
)

# npm, for `npm ci` in web/; installed only where the node on the machine came without one.
SB_PACKAGES_NPM=(
    npm
)

# tools/format: the formatter whose output .clang-format describes.
SB_PACKAGES_FORMAT=(
    clang-format
)

# bench/run: Google Benchmark and the peers we compare against (Bullet is found through pkg-config).
SB_PACKAGES_BENCH=(
    libbenchmark-dev
    pkg-config
    libtweeny-dev
    libbullet-dev
)

# Prints the packages of "$@" that dpkg does not have installed, one a line.
sb_missing_packages() {
    local pkg status
    for pkg in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        if [[ "$status" != *"install ok installed"* ]]; then
            echo "$pkg"
        fi
    done
}

# Installs whichever of "$@" is missing: as root directly, otherwise through sudo when there is one.
# Without either it names the packages and fails, so the caller stops before a confusing build error.
sb_ensure_packages() {
    local missing=()
    mapfile -t missing < <(sb_missing_packages "$@")
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    local -a run_as=()
    if [[ $(id -u) -ne 0 ]]; then
        if command -v sudo >/dev/null 2>&1; then
            run_as=(sudo)
        else
            echo "error: these Debian packages are missing: ${missing[*]}" >&2
            echo "       install them as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi

    echo "==> installing missing packages: ${missing[*]}"
    # The package lists of a fresh machine are empty; refresh them once per script run.
    if [[ -z "${SB_APT_UPDATED:-}" ]]; then
        "${run_as[@]}" apt-get update
        SB_APT_UPDATED=1
    fi
    "${run_as[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}
