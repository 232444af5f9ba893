# Sourced by the scripts: installs the Debian packages a step needs when
# they are missing, so a fresh machine needs no set-up of its own.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq </dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" </dev/null >/dev/null
}

# The programs need CLI11, GeographicLib, pugixml, ecCodes (with the
# definitions it reads at run time), zlib, and cairo and pango with the DejaVu
# fonts for the card, besides the compiler.  Debian's CMake package of
# ecCodes is found only with ecCodes' tools installed.
BUILD_PACKAGES=(cmake ninja-build g++ make pkg-config libcli11-dev libgeographiclib-dev libpugixml-dev
  libeccodes-dev libeccodes-tools libeccodes-data zlib1g-dev libcurl4-openssl-dev libgdal-dev libboost-dev libcairo2-dev
  libpango1.0-dev
  fonts-dejavu-core fonts-dejavu-extra)

# Ninja, the field's usual generator, for every tree the scripts configure:
# a build with nothing to do answers at once.  A tree configured before
# keeps the generator it has.
export CMAKE_GENERATOR=Ninja
