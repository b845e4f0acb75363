# Shared by the scripts of this folder.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build pkg-config libpugixml-dev libcli11-dev libfreeipmi-dev)

# need_packages PACKAGE...: installs the Debian packages that are missing.
need_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    quietly "${as_root[@]}" apt-get update -qq
    quietly "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quietly COMMAND...: shows the command's output only when it fails.
quietly() {
    local output
    output=$("$@" 2>&1 </dev/null) || {
        echo "$output" >&2
        return 1
    }
}

# configure PRESET
configure() {
    [[ -f $root/build/$1/build.ninja ]] || quietly cmake -S "$root" --preset "$1"
}

# build PRESET
build() {
    [[ -d $root/build/$1 ]] || echo "Building build/$1; the first time takes a few minutes" >&2
    configure "$1" && quietly cmake --build "$root/build/$1"
}
