# The double arithmetic computes its terms several at a time on x86-64, in
# SSE2, AVX and AVX-512 builds chosen at run time, with the kernel's own
# exponential at each width (src/elementary/elementary.h), which gives the bits
# of the one-lane path. Other targets use that one-lane path alone: 32-bit
# x86 (the x87 module), AArch64, and x86-64 Windows, where GCC does not
# align the stack for AVX.
if(_kelvaro_cpu MATCHES "^(x86_64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8
   AND NOT WIN32)
  set(KELVARO_SIMD_TERMS ON)
else()
  set(KELVARO_SIMD_TERMS OFF)
endif()
message(STATUS "kelvaro: SIMD terms ${KELVARO_SIMD_TERMS}")
