// What the processor running this call can do, asked on every call (the
// answer is cached by the compiler's runtime). Builds without vector lanes
// (KELVARO_SIMD_TERMS off: 32-bit x86, AArch64, Windows) report neither.
#pragma once

namespace kelvaro {

bool processor_runs_avx2();
bool processor_runs_avx512f();

}  // namespace kelvaro
