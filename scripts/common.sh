# Shared by scripts/run and scripts/test: install what is missing, prepare
# the environment Qt wants. Sourced, not run.

TABULO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the Debian packages of a list in scripts/ (packages.txt unless
# named) that are not there yet; silent when everything is installed.
tabulo_ensure_packages() {
    local list=${1:-packages.txt} wanted missing=()
    wanted=$(grep -v '^\s*#' "$TABULO_ROOT/scripts/$list" | grep -v '^\s*$')
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]} (run as root or install sudo)" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/tabulo-apt.log 2>&1; then
        "${sudo[@]}" apt-get update >/tmp/tabulo-apt-update.log 2>&1 || true
        "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/tabulo-apt.log 2>&1 || {
            echo "apt-get install failed; see /tmp/tabulo-apt.log" >&2
            tail -20 /tmp/tabulo-apt.log >&2
            return 1
        }
    fi
}

# Qt complains without a private runtime directory.
tabulo_prepare_env() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/tabulo-runtime.XXXXXX)
        chmod 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}
