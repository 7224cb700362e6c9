# The kernel and the gateway as a 32-bit Linux program with the code
# generation of the 32-bit Windows module, run under qemu-i386 on a processor
# without SSE: the tests then see the module's exact arithmetic, and any SSE
# instruction would stop them. Debian's i686 cross compiler, not g++'s
# -m32: the multilib packages conflict with every cross compiler, the
# AArch64 one among them.
set(KELVARO_CROSS_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

include(${CMAKE_CURRENT_LIST_DIR}/i686-code.cmake)
set(CMAKE_C_FLAGS_INIT "${KELVARO_I686_CODE_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${KELVARO_I686_CODE_FLAGS}")
# The programs carry the cross compiler's C++ runtime and need only the C
# library of Debian's libc6:i386 (which wine32 brings): under qemu-i386, and
# natively (or through binfmt_misc) where kelvaro-run is compared with the
# Windows module.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")

# A Pentium II: i686 with MMX and no SSE.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -cpu pentium2)
