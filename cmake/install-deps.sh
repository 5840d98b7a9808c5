# Sourced by the run and test scripts: installs, from Debian's packages, whatever
# of the build and Wine tool chain this machine lacks. Nothing when all is there.

ostrel_missing_packages() {
    local pkg missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    echo "${missing[@]}"
}

ostrel_install_deps() {
    # nsis: makensis builds the installer. gettext and python3: po/check.sh checks the
    # translation catalogues with msgfmt, msgcmp and a script. locales-all: Wine takes the user's locale
    # from LC_ALL only when the system has it. fonts-dejavu-core: DejaVu Sans, the
    # face Wine draws the dialogs and figures with (it has no Tahoma of its own here),
    # with Hebrew among its letters; fonts-wqy-microhei: a small CJK font, linked to it
    # (cmake/wine-session.sh), so that Chinese, Japanese and Korean are drawn as
    # letters rather than boxes. Wine finds both through fontconfig.
    local wanted=(cmake make g++ googletest
                  mingw-w64 g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
                  wine wine32:i386 wine64 xvfb x11-utils imagemagick clang-format nsis
                  locales-all fonts-dejavu-core fonts-wqy-microhei gettext python3 "$@")
    local missing
    missing=$(ostrel_missing_packages "${wanted[@]}")
    [ -z "$missing" ] && return 0
    echo "Installing: $missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
