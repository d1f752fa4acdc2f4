# The flags Debian builds its packages with (dpkg-buildflags with
# hardening=+all): a stack overflow, a buffer overrun in a libc call or a
# write through a stale relocation ends the program instead of letting it
# run on with its memory broken. The package's binary is checked for them
# (tests/install/deb_package.sh, with hardening-check and lintian).
option(TABULO_HARDEN "Build with the hardening flags Debian packages use" ON)
if(NOT TABULO_HARDEN)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# _FORTIFY_SOURCE works only when optimising (glibc warns and does nothing
# at -O0), and AddressSanitizer replaces the same libc calls with checks of
# its own; a sanitized build goes without it.
if(NOT TABULO_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Position-independent executables, so that the program's own code is
# loaded at a random address too; CMake links with -pie only once the
# toolchain is known to support it.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
